// The async toolkit every screen stands on: request gates (latest answer wins, one press at a
// time), loaded lists, guarded callbacks, and the worker that runs blocking device and printer
// calls.
#include "app/async/blocking_worker.h"
#include "app/async/guarded.h"
#include "app/async/loaded_list.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "support/widget_helpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace pdv::app;
using namespace pdv::app::test_support;

TEST(RequestGate, OnlyTheAnswerToTheLatestRequestIsApplied) {
    RequestGate gate;
    std::vector<std::string> applied;
    std::vector<std::function<void(std::string)>> answers;
    // Three requests, one per typed text, each with its own ticket from `next()`.
    for (const char* text : {"an", "ana", "ana s"}) {
        const auto ticket = gate.next();
        answers.push_back(gate.bind(ticket, [&applied, text](std::string answer) {
            applied.push_back(std::string(text) + "=" + answer);
        }));
    }
    // The gate stays busy while the latest ticket has no answer.
    EXPECT_TRUE(gate.isBusy());
    // The newest answers first, then a late answer to an older text.
    answers[2]("3 rows");
    // Answering the latest ticket clears busy even though two older tickets are still out.
    EXPECT_FALSE(gate.isBusy());
    // Answers to older tickets arrive after a newer one and are dropped.
    answers[0]("9 rows");
    answers[1]("5 rows");
    EXPECT_EQ(applied, (std::vector<std::string>{"ana s=3 rows"}));
}

TEST(RequestGate, AFormRefusesASecondPressUntilItsAnswerArrives) {
    RequestGate gate;
    std::vector<bool> busy;
    QObject::connect(&gate, &RequestGate::busyChanged, [&](bool b) { busy.push_back(b); });
    // `tryBegin` yields a ticket only while nothing is outstanding.
    const auto first = gate.tryBegin();
    ASSERT_TRUE(first);
    EXPECT_FALSE(gate.tryBegin()) << "a second press while the first is out";
    int applied = 0;
    // The gate clears busy before it calls the handler, so a handler can start the next request
    // from inside.
    auto answer = gate.bind(*first, [&](bool) {
        ++applied;
        EXPECT_FALSE(gate.isBusy()) << "the handler may send again";
    });
    answer(true);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(gate.tryBegin());
    // One busy flip per begin and per answer: true, false, then true again.
    EXPECT_EQ(busy, (std::vector<bool>{true, false, true}));
}

TEST(RequestGate, AnAnswerAfterTheGateIsGoneOrCancelledDoesNothing) {
    int applied = 0;
    std::function<void(int)> late;
    {
        // The bound callback outlives the gate that issued its ticket.
        RequestGate gate;
        late = gate.bind(gate.next(), [&](int) { ++applied; });
    }
    late(1);
    RequestGate gate;
    auto cancelled = gate.bind(gate.next(), [&](int) { ++applied; });
    // Cancelling clears busy and voids the outstanding ticket.
    gate.cancel();
    EXPECT_FALSE(gate.isBusy());
    cancelled(2);
    EXPECT_EQ(applied, 0);
}

TEST(Guarded, DoesNothingOnceItsContextIsGone) {
    int calls = 0;
    auto context = std::make_unique<QObject>();
    // The callback holds the context only as a guard; once the context is destroyed, calls to it
    // are skipped.
    auto callback = guarded(context.get(), [&](int add) { calls += add; });
    callback(2);
    context.reset();
    callback(5);
    EXPECT_EQ(calls, 2);
}

TEST(BlockingWorker, RunsJobsOneAtATimeOffTheInterfaceThreadAndAnswersOnIt) {
    BlockingWorker worker;
    QObject context;
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    std::vector<int> results;
    std::vector<bool> answeredOnGuiThread;
    std::vector<bool> busy;
    QObject::connect(&worker, &BlockingWorker::busyChanged, [&](bool b) { busy.push_back(b); });
    for (int i = 0; i < 4; ++i) {
        worker.run<int>(
            &context,
            [&running, &overlaps, i] {
                // Returns -1 when run on the interface thread, so a wrong thread shows up in
                // `results`.
                if (QThread::currentThread() == qApp->thread())
                    return -1;
                // Counts starts while another job is still running; any overlap is recorded.
                if (++running > 1)
                    ++overlaps;
                QThread::msleep(30); // a device that takes its time
                --running;
                return i;
            },
            [&](int result) {
                results.push_back(result);
                answeredOnGuiThread.push_back(QThread::currentThread() == qApp->thread());
            });
    }
    // `run` only queues the job; answers come later through the event loop.
    EXPECT_TRUE(results.empty()) << "nothing is answered inside run()";
    EXPECT_TRUE(worker.isBusy());
    ASSERT_TRUE(waitFor([&] { return results.size() == 4 && !worker.isBusy(); }));
    // Queued jobs answer in the order they were run.
    EXPECT_EQ(results, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(answeredOnGuiThread, (std::vector<bool>(4, true)));
    // Busy flips once for the whole queue, not once per job.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST(BlockingWorker, TheWindowKeepsRunningWhileAJobWorksAndAGoneContextGetsNothing) {
    BlockingWorker worker;
    auto context = std::make_unique<QObject>();
    std::atomic<bool> release{false};
    int answered = 0;
    worker.run<int>(
        context.get(),
        [&release] {
            // Blocks the worker until the test releases it.
            while (!release)
                QThread::msleep(2);
            return 1;
        },
        [&](int) { ++answered; });
    // The event loop turns while the job blocks.
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start(5);
    // At least five timer ticks within 2000 ms show the interface thread is not held by the job.
    ASSERT_TRUE(waitFor([&] { return turns >= 5; }, 2000));
    // The context goes before the job finishes, so its answer must be dropped.
    context.reset(); // the dialog that asked closes
    release = true;
    ASSERT_TRUE(waitFor([&] { return !worker.isBusy(); }));
    settle();
    // The job ran to the end, yet the answer never reached the destroyed context.
    EXPECT_EQ(answered, 0);
}

namespace {

// A fetch whose answers the test hands over itself, in any order.
struct HeldAnswers {
    // One stored callback per fetch call, indexed in the order the fetches went out.
    std::vector<pdv::core::ApiCallback<std::vector<int>>> out;
    // Calls the answer for one stored fetch; `at` throws if that fetch never happened.
    void answer(std::size_t index, pdv::core::ApiResult<std::vector<int>> result) {
        out.at(index)(std::move(result));
    }
};

} // namespace

TEST(LoadedList, OnlyTheLatestAnswerFillsTheListAndAFailureOffersTheLastCallAgain) {
    // The list drives this panel: loading, content or failure.
    LoadPanel panel(new QWidget); // the panel owns its content
    LoadedList list(&panel, "test", "numbers");
    HeldAnswers held;
    std::vector<std::vector<int>> applied;
    // The fetch keeps its callback for the test to answer later instead of answering at once.
    const auto fetch = [&held](auto answer) { held.out.push_back(std::move(answer)); };
    const auto apply = [&applied](std::vector<int> numbers) { applied.push_back(numbers); };

    list.load<std::vector<int>>(fetch, apply);
    EXPECT_EQ(panel.state(), LoadPanel::State::Loading);
    // Reload repeats the same fetch and apply, which puts a second callback at index 1.
    list.reload(); // a second call supersedes the first
    EXPECT_TRUE(list.isLoading());
    // The newest fetch answers first; the older answer to index 0 is then ignored.
    held.answer(1, std::vector<int>{2});
    held.answer(0, std::vector<int>{1}); // late: dropped
    EXPECT_EQ(applied, (std::vector<std::vector<int>>{{2}}));
    EXPECT_EQ(panel.state(), LoadPanel::State::Content);
    EXPECT_FALSE(list.isLoading());

    list.reload();
    // A network error puts the panel in Failed with its default text, never an empty list.
    held.answer(2, std::unexpected(pdv::core::ApiError::network("offline")));
    EXPECT_EQ(panel.state(), LoadPanel::State::Failed) << "never an empty list";
    EXPECT_EQ(panel.failureText(), LoadPanel::defaultFailureText());
    // Retry repeats the last fetch, the fourth one, and its answer fills the list.
    QTest::mouseClick(panel.retryButton(), Qt::LeftButton);
    ASSERT_EQ(held.out.size(), 4u) << "Tentar novamente sends the last call again";
    held.answer(3, std::vector<int>{3});
    EXPECT_EQ(applied.back(), (std::vector<int>{3}));
    EXPECT_EQ(panel.state(), LoadPanel::State::Content);
}

TEST(LoadedList, AnAnswerTheScreenCannotShowIsAFailureWithItsReason) {
    LoadPanel panel(new QWidget); // the panel owns its content
    LoadedList list(&panel, "test", "position");
    HeldAnswers held;
    // The check runs on the loaded value; empty text means it can be shown, and any other text
    // becomes the failure reason.
    list.loadChecked<std::vector<int>>(
        [&held](auto answer) { held.out.push_back(std::move(answer)); },
        [](std::vector<int> numbers) {
            // An empty list is refused with this reason.
            return numbers.empty() ? QStringLiteral("Nada a mostrar.") : QString();
        });
    held.answer(0, std::vector<int>{});
    EXPECT_EQ(panel.state(), LoadPanel::State::Failed);
    EXPECT_EQ(panel.failureText(), "Nada a mostrar.");
}

TEST(LoadPanel, ALoadedListWithoutRowsSaysSoUntilARowArrives) {
    // A filter's drop-down list stands before the table: the line lies over the table.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* filter = new QComboBox(content);
    filter->addItems({"Todos", "Ana"});
    column->addWidget(filter);
    auto* table = new QTableView(content);
    QStandardItemModel model(0, 2);
    table->setModel(&model);
    column->addWidget(table);
    LoadPanel panel(content);
    panel.setEmptyText(QStringLiteral("Nenhuma venda neste dia."));
    panel.resize(400, 300);
    panel.show();

    // While the panel is loading, an empty table does not count as empty.
    EXPECT_FALSE(panel.isShowingEmpty()) << "not while loading";
    panel.showContent();
    EXPECT_TRUE(panel.isShowingEmpty());
    EXPECT_EQ(panel.emptyText(), "Nenhuma venda neste dia.");
    // The empty-list line is placed inside the table's viewport, so it covers the table and not
    // the filter above it.
    auto* line = table->viewport()->findChild<QLabel*>(QStringLiteral("emptyListText"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());

    // Adding a row hides the empty line, and removing the last row brings it back, with no new
    // call to the panel.
    model.appendRow({new QStandardItem("1"), new QStandardItem("2")});
    EXPECT_FALSE(panel.isShowingEmpty());
    model.removeRows(0, 1);
    EXPECT_TRUE(panel.isShowingEmpty());
    // In the failed state the empty line is not shown, even with no rows.
    panel.showFailure();
    EXPECT_FALSE(panel.isShowingEmpty()) << "a failure is not an empty list";
}
