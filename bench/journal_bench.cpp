// The sale journal is written on the user-interface thread at every change of the cart and before
// every post: a write of a busy cart (durable: temporary file, flush, rename) must stay within a
// millisecond or two, so F10 to the post-sale dialog is not slower for it.
#include "core/sale/sale_attempt.h"
#include "core/sale/sale_journal.h"
#include "core/sale/sale_journal_file.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace pdv::core;

// A cart of `lines` product lines with a professional and a customer, its key and its post out.
SaleJournal busyJournal(int lines) {
    SaleJournal journal{.operatorId = 1, .companyId = 1};
    for (int i = 0; i < lines; ++i)
        journal.cart.rows.push_back({.name = "Shampoo Hidratante 300ml " + std::to_string(i),
                                     .quantity = 1,
                                     .amount = 39.9,
                                     .item_id = 1001 + i,
                                     .item_type = "Product",
                                     .discount = i % 3 == 0 ? 1.0 : 0.0,
                                     .subtotal = i % 3 == 0 ? 38.9 : 39.9,
                                     .weightScale = false});
    journal.cart.professionalId = 3;
    journal.cart.professionalName = "Ana Souza";
    journal.cart.customerId = 101;
    journal.cart.customerName = "Mariana Conceição";
    StandardRandomSource random;
    journal.attemptKey = newSaleAttemptKey(random);
    notePostSent(
        journal,
        {.key = journal.attemptKey, .startedAt = 1'800'000'000, .total = 1187.0, .cashierId = 9});
    for (std::int64_t id = 1; id <= static_cast<std::int64_t>(confirmedSalesKept); ++id)
        journal.confirmedSales.push_back(id);
    return journal;
}

class JournalFolder {
public:
    JournalFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("kavrin-journal-bench-" + std::to_string(std::random_device{}()))) {}
    ~JournalFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A write of the journal with `lines` lines (the cart, its key, a post in flight): Atomic, as at
// every change of the cart, and Durable (flushed to the disk), as before a post.
void journalSave(benchmark::State& state, JournalWrite write) {
    JournalFolder folder;
    const SaleJournalFolder journals(folder.path());
    const SaleJournal journal = busyJournal(static_cast<int>(state.range(0)));
    state.counters["bytes"] = static_cast<double>(journalText(journal).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(journals.save(journal, write));
}
void BM_JournalSaveAtomic(benchmark::State& state) {
    journalSave(state, JournalWrite::Atomic);
}
BENCHMARK(BM_JournalSaveAtomic)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);
void BM_JournalSaveDurable(benchmark::State& state) {
    journalSave(state, JournalWrite::Durable);
}
BENCHMARK(BM_JournalSaveDurable)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

// The read when a sale screen opens.
void BM_JournalLoad(benchmark::State& state) {
    JournalFolder folder;
    const SaleJournalFolder journals(folder.path());
    journals.save(busyJournal(30));
    for (auto _ : state)
        benchmark::DoNotOptimize(journals.load(1, 1));
}
BENCHMARK(BM_JournalLoad)->Unit(benchmark::kMicrosecond);

} // namespace
