// A screenful of the Detail grid asked of its model at any row of a 5,000,000-row schedule,
// beside a floor that gives the same answers with the hand-written writer; each in both
// register states (the view paints between the cells it asks for).

#include "floorwriter.h"
#include "registerstate.h"
#include "schedules.h"

#include "ui/detail/schedulemodel.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QVariant>

#include <array>
#include <random>

namespace calverdon::bench {
namespace {

constexpr long long kGridRows = 5'000'000;
// A screenful of the Detail grid: 40 rows of 6 cells, each asked for the roles the view's
// item delegate asks when it paints a cell.
constexpr int kScreenRows = 40;
constexpr std::array<int, 7> kPaintRoles = {Qt::FontRole,       Qt::TextAlignmentRole, Qt::ForegroundRole,
                                            Qt::CheckStateRole, Qt::DecorationRole,    Qt::DisplayRole,
                                            Qt::BackgroundRole};

void BM_GridScreenful(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kGridRows);
    ScheduleModel model(rows, nullptr);
    model.Reload();
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> first(0, static_cast<int>(kGridRows) - kScreenRows);
    for (auto _ : state) {
        const int top = first(random); // scrolled to any row
        SetRegisterState(state);
        for (int row = top; row < top + kScreenRows; ++row)
            for (int column = 0; column < kScheduleColumns; ++column) {
                const QModelIndex index = model.index(row, column);
                for (const int role : kPaintRoles) {
                    QVariant value = model.data(index, role);
                    benchmark::DoNotOptimize(value);
                }
            }
    }
    CountRegisterState(state);
    state.counters["cells"] = kScreenRows * kScheduleColumns;
}

// Floor: the same answers for the same roles, the cell texts made by the hand-written writer
// from the stored balances.
void BM_GridScreenfulFloor(benchmark::State& state)
{
    const ScheduleRows& rows = RowsOf(kGridRows);
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> first(0, static_cast<int>(kGridRows) - kScreenRows);
    char text[64];
    for (auto _ : state) {
        const int top = first(random);
        SetRegisterState(state);
        for (int row = top; row < top + kScreenRows; ++row) {
            const PeriodAmounts a = rows.Amounts(static_cast<std::size_t>(row));
            const double amounts[] = {
                static_cast<double>(row + 1), a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest};
            for (int column = 0; column < kScheduleColumns; ++column) {
                for (const int role : kPaintRoles) {
                    QVariant value;
                    if (role == Qt::DisplayRole) {
                        const char* end = column == 0 ? floorwriter::Text<false, true>(text, amounts[column])
                                                      : floorwriter::Text<true, true>(text, amounts[column]);
                        value = QString::fromLatin1(text, static_cast<qsizetype>(end - text));
                    } else if (role == Qt::TextAlignmentRole) {
                        value = static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
                    }
                    benchmark::DoNotOptimize(value);
                }
            }
        }
    }
    CountRegisterState(state);
    state.counters["cells"] = kScreenRows * kScheduleColumns;
}

BENCHMARK(BM_GridScreenful)->Apply(InBothRegisterStates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScreenfulFloor)->Apply(InBothRegisterStates)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace calverdon::bench
