// Entry point of the picture programs: pictures of real screens with the sandbox's demo data, for a
// person to look at. They assert nothing and are no tests; they run under a real display server:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/pictures/register_pictures FOLDER
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/pictures/agenda_pictures FOLDER
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QByteArray folder = argv[1];
    QDir().mkpath(QString::fromLocal8Bit(folder));
    qputenv("KAVRIN_SCREENSHOTS", folder);
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The pictures are taken by the steps of the shared test fixtures, which run under GoogleTest.
    int count = 1;
    ::testing::InitGoogleTest(&count, argv);
    return RUN_ALL_TESTS();
}
