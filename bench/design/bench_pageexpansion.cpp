// Expands a typical product page of the design "!Standard" as the generator does for every product, and
// compares the time with one plain copy of the same text.
//
//   bench_pageexpansion [iterations]
//
// Runs in a temporary workspace seeded from the resources, with one shop copied from the demo shop.

#include "core/files.h"
#include "core/shopregistry.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"
#include "design/designexpansion.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace velmora;

namespace {

/// The detail page with the generator's own placeholders filled, as it reaches the design expansion.
QString ProductPage(const QString& design)
{
    // The detail include is spliced into the page first, so the fills below also reach
    // placeholders that appear only in the include.
    QString page = ReadTextFile(FindTemplate(design, QString(), QStringLiteral("shopprodukt.html")));
    const QString detail = ReadTextFile(FindTemplate(design, QString(), QStringLiteral("produktdetail.inc")));
    ReplaceText(page, QStringLiteral("{INC_PRODUKTDETAIL}"), detail, false, false);
    // The description repeats one two-sentence line twelve times, which gives the detail text a
    // realistic length.
    QString description;
    for (int i = 0; i < 12; ++i)
        description += QStringLiteral("Handgefertigt aus geöltem Eichenholz, jedes Stück ein Unikat. "
                                      "Maße 40 × 25 × 12 cm, lebensmittelecht versiegelt.<br>\r\n");
    // The placeholder names are kept as char pointers and turned into QString with fromLatin1 when
    // used; every name is plain ASCII.
    const std::pair<const char*, QString> fills[] = {
        {"{TITLE}", QStringLiteral("Küche - Frühstücksbrett Eiche")},
        {"{METATAGS}", QStringLiteral("<meta name=\"robots\" content=\"index,follow\">")},
        {"{AUTOMATIC_DATE}", QStringLiteral("2024-06-11")},
        {"{AUTOMATIC_DESCRIPTIONS}", QStringLiteral("Küche Frühstücksbrett Eiche")},
        {"{AUTOMATIC_KEYWORDS}", QStringLiteral("Küche,Frühstücksbrett,Eiche,Holz,Brett")},
        {"{KATEGORIE}", QStringLiteral("<div class=kategorie>Küche</div>")},
        {"{BEZEICHNUNG}", QStringLiteral("Frühstücksbrett Eiche")},
        {"{UNTERTITEL}", QStringLiteral("<div class=untertitel>geölt, mit Saftrille</div>")},
        {"{DETAILBESCHREIBUNG}",
         QStringLiteral("<div class=detailbeschreibung>") + description + QStringLiteral("</div>")},
        {"{BESONDERHEITEN}",
         QStringLiteral("<div class=besonderheiten><ul><li>Eiche</li><li>Saftrille</li></ul></div>")},
        {"{ANHANG}", QString()},
        {"{HERSTELLER}", QStringLiteral("<div class=hersteller>Holzwerk Albrecht</div>")},
        {"{ABBILDUNG}",
         QStringLiteral("<img src=\"images/brett.jpg\" border=0 hspace=4 vspace=4 width=160 height=120>")},
        {"{ALIGN_ABBILDUNG}", QStringLiteral("left")},
        {"{HIDDEN_FIELDS}", QStringLiteral("<input type=hidden name=\"artikelnr\" value='K-100'>"
                                           "<input type=hidden name=\"preis\" value='24.90'>")},
        {"{OPTIONEN}",
         QStringLiteral("Größe&nbsp;<select class=input name=eigenschaft1><option value=\"S\">S</option>"
                        "<option value=\"M\">M</option><option value=\"L\">L</option></select>")},
        {"{WAEHRUNG}", QStringLiteral("EUR")},
        {"{PREIS}", QStringLiteral("24,90")},
        {"{INDEX}", QStringLiteral("100")},
        {"{PINDEX}", QString()},
        {"{ZURUECK}",
         QStringLiteral("<a href=\"javascript:history.go(-1)\" class=more target=\"_self\">Zurück</a>")},
    };
    // The fills are applied in array order. ProductPage runs once, before any timing, so none of
    // this work is counted in the results.
    for (const auto& [placeholder, value] : fills)
        ReplaceText(page, QString::fromLatin1(placeholder), value, true, false);
    // Each listed marker is replaced by an empty string, which removes it from the page before the
    // expansion sees it.
    for (const char* marker :
         {"{REPEAT_START_OPT}", "{REPEAT_ENDE_OPT}", "{HEADER_START}", "{HEADER_ENDE}", "{HINWEISE_START}",
          "{HINWEISE_ENDE}", "{RELOADER_START}", "{RELOADER_ENDE}", "{TO_WARENKORB_START}",
          "{TO_WARENKORB_ENDE}", "{TEXT_SIDEBOTTOM}", "{TEXT_COPYRIGHT}"})
        ReplaceText(page, QString::fromLatin1(marker), QString(), true, false);
    return page;
}

// The auto parameter makes this a function template that accepts any callable. It divides the
// total time by 1000 and then by the count: for example, 50,000,000 ns over 5000 iterations gives
// 10 us.
double MicrosecondsPer(int iterations, const auto& work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1000.0 / iterations;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first argument sets the iteration count, and 5000 is used without one. The copy loop
    // runs twenty times as many iterations.
    const int iterations = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTemporaryDir dir;
    ShopSession session;
    // Workspace and shop setup may throw. Any std::exception is printed and ends the run with 1.
    try {
        OpenShopWorkspace(dir.path());
        ShopRegistry registry;
        session.reset(CreateShop(registry, QStringLiteral("Benchmark"), QString::fromLatin1(DemoShopName)));
        // A session without a shop and a design that fails to load both end the run with 1.
        if (!session.hasShop() || !LoadDesign(session)) {
            std::fprintf(stderr, "The benchmark shop could not be set up.\n");
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // A single ExpansionRun is used for the sample and for every timed expansion.
    ExpansionRun run;
    run.facts.shopDisplayName = QStringLiteral("Holzwerk Albrecht");

    const QString page = ProductPage(session.designName());
    // The sample is expanded once outside the timing, and its size is printed below as the size
    // after expansion.
    QString sample = page;
    ExpandPagePlaceholders(session, run, sample); // the first expansion looks the pictures up

    // Each loop adds its result's size to a volatile variable, so the compiler cannot drop the
    // copies or expansions as unused work.
    volatile qsizetype sink = 0;
    const double copyUs = MicrosecondsPer(iterations * 20, [&] {
        // Building from the raw characters and length makes a real copy of the text. Plain
        // assignment of a QString only shares the data and raises a reference count.
        QString copy(page.constData(), page.size());
        sink = sink + copy.size();
    });
    const double expandUs = MicrosecondsPer(iterations, [&] {
        // ExpandPagePlaceholders changes the text in place, so each iteration starts from a fresh
        // copy of the unexpanded page. That copy is part of the measured time.
        QString text(page.constData(), page.size());
        ExpandPagePlaceholders(session, run, text);
        sink = sink + text.size();
    });
    std::printf("page: %lld characters before, %lld after expansion\n", static_cast<long long>(page.size()),
                static_cast<long long>(sample.size()));
    // Pages per second is 1e6 divided by microseconds per page: for example, 20 us gives 50,000
    // pages.
    std::printf("expansion: %.1f us per page, %.0f pages per second\n", expandUs, 1e6 / expandUs);
    // The ratio is expansion time over copy time: for example, 20 us against 0.5 us prints 40.
    std::printf("plain copy: %.2f us; expansion takes %.0f times one copy\n", copyUs, expandUs / copyUs);
    return 0;
}
