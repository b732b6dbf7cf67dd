// Shows one window with one line of text and quits right after its first paint, printing the
// milliseconds since main() began, as kavrin-pdv --exit-after-first-paint does.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

class Window : public QLabel {
public:
    explicit Window(qint64 startedAtMs) : QLabel("Kavrin"), startedAtMs_(startedAtMs) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (painted_)
            return;
        painted_ = true;
        QTimer::singleShot(0, qApp, [started = startedAtMs_] {
            std::printf("first-paint-ms %lld\n",
                        static_cast<long long>(QDateTime::currentMSecsSinceEpoch() - started));
            QCoreApplication::exit(0);
        });
    }

private:
    qint64 startedAtMs_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    const qint64 startedAtMs = QDateTime::currentMSecsSinceEpoch();
    QApplication app(argc, argv);
    Window window(startedAtMs);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
