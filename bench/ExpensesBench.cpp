// The expenses screen over the generated 100,000 expenses paid to 1,000
// suppliers: reading expenses.dat, the lists of each view (with the first
// screenful formatted), the whole expense report drawn on a recording page,
// the screen's opening, the supplier list's opening, and one save (the file
// sorted by date and written back whole).

#include "BenchCompany.h"

#include "accounts/ExpenseFiles.h"
#include "accounts/ExpenseReport.h"
#include "accounts/Expenses.h"
#include "accounts/ExpensesScreen.h"
#include "accounts/SupplierList.h"

#include "store/FileNames.h"
#include "store/RecordingPage.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using qv::bench::generated;
using qv::bench::kExpenses;
using qv::bench::kSuppliers;

using qv::bench::company;

qv::ExpenseBook readBook() {
    auto book = qv::ExpenseBook::read(company().file(qv::files::Expenses));
    if (!book)
        throw std::runtime_error("cannot read expenses.dat");
    return *book;
}

void BM_ExpensesRead(benchmark::State& state) {
    generated().restore();
    for (auto _ : state)
        if (readBook().count() != kExpenses)
            state.SkipWithError("wrong count");
}
BENCHMARK(BM_ExpensesRead)->Unit(benchmark::kMillisecond);

// One read of the file and the list of `selection`, with the lines a window
// shows first formatted.
void listBenchmark(benchmark::State& state, const qv::ExpenseSelection& selection, std::size_t expected) {
    generated().restore();
    for (auto _ : state) {
        const qv::ExpenseBook book = readBook();
        const qv::ExpenseListing listing = qv::listExpenses(book, selection);
        if ((expected && listing.records.size() != expected) || listing.records.empty())
            state.SkipWithError("wrong line count");
        for (std::size_t row = 0; row < std::min<std::size_t>(40, listing.records.size()); ++row)
            benchmark::DoNotOptimize(qv::expenseLine(book.record(listing.records[row])));
    }
}

void BM_ExpensesListAll(benchmark::State& state) {
    listBenchmark(state, {}, kExpenses);
}
BENCHMARK(BM_ExpensesListAll)->Unit(benchmark::kMillisecond);

void BM_ExpensesListOneProperty(benchmark::State& state) {
    qv::ExpenseSelection s;
    s.property = QStringLiteral("P%1").arg(qv::bench::kProperties / 2);
    listBenchmark(state, s, 0);
}
BENCHMARK(BM_ExpensesListOneProperty)->Unit(benchmark::kMillisecond);

void BM_ExpensesListByCode(benchmark::State& state) {
    qv::ExpenseSelection s;
    s.view = qv::ExpenseView::Code;
    s.code = QStringLiteral("Plumbing");
    listBenchmark(state, s, kExpenses / 8);
}
BENCHMARK(BM_ExpensesListByCode)->Unit(benchmark::kMillisecond);

void BM_ExpensesListByDateOneYear(benchmark::State& state) {
    qv::ExpenseSelection s;
    s.view = qv::ExpenseView::Date;
    s.from = QDate(2022, 1, 1);
    s.to = QDate(2022, 12, 31);
    listBenchmark(state, s, 0);
}
BENCHMARK(BM_ExpensesListByDateOneYear)->Unit(benchmark::kMillisecond);

// Page measures text with the system's fonts, which needs a GUI application.
void guiApplication() {
    static int argc = 1;
    static char name[] = "quorvia_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

// The report's text alone: every line of the list as the report prints it.
void BM_ExpenseReportLines(benchmark::State& state) {
    generated().restore();
    for (auto _ : state) {
        const qv::ExpenseBook book = readBook();
        const qv::ExpenseListing listing = qv::listExpenses(book, {});
        for (const qint64 n : listing.records)
            benchmark::DoNotOptimize(qv::expenseReportLine(book.record(n)));
    }
}
BENCHMARK(BM_ExpenseReportLines)->Unit(benchmark::kMillisecond);

// The whole report drawn: some 1,800 pages laid out by the page device.
void BM_ExpenseReportAll(benchmark::State& state) {
    guiApplication();
    generated().restore();
    const qv::LandlordRecord landlord = qv::readLandlord(company());
    for (auto _ : state) {
        const qv::ExpenseBook book = readBook();
        const qv::ExpenseListing listing = qv::listExpenses(book, {});
        qv::RecordingPage page;
        if (!qv::printExpenseReport(page, landlord, qv::ExpenseView::Property, QDate(2026, 12, 12), book,
                                    listing))
            state.SkipWithError("report failed");
        benchmark::DoNotOptimize(page.texts().size());
    }
}
BENCHMARK(BM_ExpenseReportAll)->Unit(benchmark::kMillisecond);

void BM_ExpensesScreenOpen(benchmark::State& state) {
    generated().restore();
    qv::Globals g = qv::bench::globals();
    qv::bench::SilentDialogs dialogs;
    for (auto _ : state) {
        qv::ExpensesScreen screen(g, dialogs);
        screen.load();
        if (screen.listing().records.size() != std::size_t(kExpenses) ||
            screen.form().suppliers.size() != kSuppliers)
            state.SkipWithError("wrong lists");
    }
}
BENCHMARK(BM_ExpensesScreenOpen)->Unit(benchmark::kMillisecond);

void BM_SupplierListOpen(benchmark::State& state) {
    qv::Globals g = qv::bench::globals();
    qv::bench::SilentDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        generated().restore(); // unsorted, so each opening sorts and writes it
        state.ResumeTiming();
        qv::SupplierList list(g, dialogs);
        list.load();
        if (list.form().names.size() != kSuppliers)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_SupplierListOpen)->Unit(benchmark::kMillisecond);

void BM_ExpenseSaveAndSort(benchmark::State& state) {
    qv::bench::SilentDialogs dialogs;
    const qv::ExpenseInput input{QStringLiteral("P1"), QDate(2019, 6, 1), QStringLiteral("Roofing"),
                                 QStringLiteral("480.00"), QStringLiteral("New Roofer")};
    for (auto _ : state) {
        state.PauseTiming();
        generated().restore();
        state.ResumeTiming();
        const qv::ExpenseOutcome out = qv::saveExpense(company(), kExpenses + 1, input, dialogs);
        if (!out.done() || out.record != 1)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_ExpenseSaveAndSort)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
