// Cuts 1,000 products out of one category and pastes them into another, as the main window's
// "Ausschneiden" and "Einfügen" do, and prints the time of each step (median of several runs).

#include "syntheticshop.h"

#include "db/categorytree.h"
#include "db/shopstores.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

// Takes the samples by value, so sorting leaves the caller's vector unchanged. It expects at least
// one value. With Runs = 5, index 2 is the exact middle; with an even count it picks the upper of
// the two middle values.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int Products = 1000;
    constexpr int Runs = 5;
    bench::SyntheticShop shop(Products);
    ShopStores stores;
    stores.access.setShop(shop.shop());
    // The target is built by hand instead of taken from a tree. Its columns list is sized to
    // NodeColumn::Count so that indexing by NodeColumn::Id stays in range; every other column
    // stays empty.
    CategoryNode target;
    target.text = QStringLiteral("Ziel");
    target.columns = QStringList(NodeColumn::Count);
    target.columns[NodeColumn::Id] = QStringLiteral("2");

    std::vector<double> cut, paste;
    // Each run cuts the same id list again. A failed cut, or a paste that does not return exactly
    // Products entries, ends the program with 1, so times are printed only when every step worked.
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!stores.clipboard.CutProducts(shop.productIds()))
            return 1;
        // Nanoseconds divided by 1e6 give milliseconds with a fraction: for example, 12,345,678 ns
        // becomes 12.3 ms as printed.
        cut.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const std::optional<QStringList> pasted = stores.clipboard.PasteProducts(&target);
        if (!pasted || pasted->size() != Products)
            return 1;
        paste.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("bench_cutpaste: %d products, median of %d runs\n", Products, Runs);
    std::printf("  cut   %8.1f ms\n", Median(cut));
    std::printf("  paste %8.1f ms\n", Median(paste));
    // The total adds the two medians; it is not the median of each run's own total.
    std::printf("  total %8.1f ms\n", Median(cut) + Median(paste));
    return 0;
}
