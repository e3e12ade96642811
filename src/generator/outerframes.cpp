/*
 * Writes the outer frame pages around the shop's centre. For each frame the design switches on, it
 * writes a page and a stylesheet from the templates, with positions, images, texts and text fonts
 * taken from the design values. WriteOuterFrames decides which frames exist, and WriteFrame fills
 * and writes one of them. FillFramePage and FillFrameStylesheet fill each frame's placeholders for
 * eight image and eight text slots.
 */
#include "generator/outerframes.h"

#include "core/files.h"
#include "core/textfields.h"
#include "design/designexpansion.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/generationcontext.h"
#include "generator/shopframe.h"

namespace velmora {

namespace {

// A value that is blank or not an integer counts as 0, so a missing switch is off.
int Number(const QString& value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void WriteFrame(GenerationContext& run, const QString& frameName, const QString& page,
                const QString& stylesheet)
{
    // The frame's own placeholders are filled before the general expansion, which then also runs
    // over the inserted values. The stylesheet gets only the frame's font values.
    QString text = run.templateText(QString(), page + QStringLiteral(".html"));
    FillFramePage(run, text, frameName);
    ExpandPagePlaceholders(run.session, run.expansion, text);
    run.out.write(page + QStringLiteral(".html"), text);
    QString css = run.templateText(QStringLiteral("css"), stylesheet);
    FillFrameStylesheet(run, css, frameName);
    run.out.write(QStringLiteral("css/") + stylesheet, css);
}

} // namespace

void FillFramePage(GenerationContext& run, QString& text, const QString& frameName)
{
    const QString upper = frameName.toUpper();
    const QString lower = frameName.toLower();
    const DesignValueStore& v = run.session.values();
    // Each frame has eight slots, each with an image and a text position. For example, frame
    // "Left", slot 3, kind TEXT fills "{POS_FRAMELEFTTEXT3_TOP}" from the value
    // "PosFrameLeftText3Top".
    for (int i = 1; i <= 8; ++i) {
        for (const char* kind : {"IMAGE", "TEXT"}) {
            const QString key = QLatin1String(kind) == QLatin1String("IMAGE") ? QStringLiteral("Image")
                                                                              : QStringLiteral("Text");
            // The two-argument arg fills %1 and %2 together, and the following arg(i) then fills
            // %3.
            First(text, QStringLiteral("{POS_FRAME%1%2%3_LEFT}").arg(upper, QLatin1String(kind)).arg(i),
                  v.get(QStringLiteral("PosFrame%1%2%3Left").arg(frameName, key).arg(i)));
            First(text, QStringLiteral("{POS_FRAME%1%2%3_TOP}").arg(upper, QLatin1String(kind)).arg(i),
                  v.get(QStringLiteral("PosFrame%1%2%3Top").arg(frameName, key).arg(i)));
        }
        First(text, QStringLiteral("{FRAME%1IMAGE%2}").arg(upper).arg(i),
              PictureLinkMarkup(run, QStringLiteral("frame%1image%2").arg(lower).arg(i),
                                QStringLiteral("Frame%1Image%2").arg(frameName).arg(i),
                                QStringLiteral("HyperlinkFrame%1Image%2").arg(frameName).arg(i)));
        const QString frameText = v.get(QStringLiteral("Frame%1Text%2").arg(frameName).arg(i));
        // An empty frame text leaves nothing behind, not an empty div; any other text first passes
        // through TextToHtmlUnlessHtml.
        First(text, QStringLiteral("{FRAME%1TEXT%2}").arg(upper).arg(i),
              frameText.isEmpty() ? QString()
                                  : QStringLiteral("<div id=frame%1text%2 class=frame%1text%2>%3</div>")
                                        .arg(lower)
                                        .arg(i)
                                        .arg(TextToHtmlUnlessHtml(frameText)));
    }
    CompactLines(text);
}

void FillFrameStylesheet(const GenerationContext& run, QString& text, const QString& frameName)
{
    const QString upper = frameName.toUpper();
    const DesignValueStore& v = run.session.values();
    const std::pair<const char*, const char*> fonts[] = {
        {"FONTUNDERLINE", "FontUnderline"}, {"FONTWEIGHT", "FontWeight"},
        {"FONTSIZE", "FontSize"},           {"FONT", "Font"},
        {"FONTSTYLE", "FontStyle"},         {"FONTCOLOR", "FontColor"}};
    // There are six font properties per text slot; for example, "{FONTCOLOR_FRAMELEFT_TEXT2}" is
    // filled from "FontColorFrameLeftText2".
    for (int i = 1; i <= 8; ++i)
        for (const auto& [placeholder, key] : fonts)
            First(text, QStringLiteral("{%1_FRAME%2_TEXT%3}").arg(QLatin1String(placeholder), upper).arg(i),
                  v.get(QStringLiteral("%1Frame%2Text%3").arg(QLatin1String(key), frameName).arg(i)));
    CompactLines(text);
}

void WriteOuterFrames(GenerationContext& run)
{
    const auto on = [&](const char* key) { return Number(run.value(key)) == 1; };
    // The left frame is written when it is visible with a width of at least 1, or whenever the
    // right frame is visible, and the right frame likewise. For example, left off and right on
    // with width 0 writes only the left page.
    if (on("VisibleFrameCenter")) {
        if ((on("VisibleFrameCenterLeft") && Number(run.value("WidthFrameCenterLeft")) >= 1) ||
            on("VisibleFrameCenterRight"))
            WriteFrame(run, QStringLiteral("Left"), QStringLiteral("index_frameleft"),
                       QStringLiteral("css_left.css"));
        if ((on("VisibleFrameCenterRight") && Number(run.value("WidthFrameCenterRight")) >= 1) ||
            on("VisibleFrameCenterLeft"))
            WriteFrame(run, QStringLiteral("Right"), QStringLiteral("index_frameright"),
                       QStringLiteral("css_right.css"));
    }
    // The top and bottom frames depend only on their own switches, with no width check.
    if (on("VisibleFrameMiddle")) {
        if (on("VisibleFrameMiddleTop"))
            WriteFrame(run, QStringLiteral("Top"), QStringLiteral("index_frametop"),
                       QStringLiteral("css_top.css"));
        if (on("VisibleFrameMiddleBottom"))
            WriteFrame(run, QStringLiteral("Bottom"), QStringLiteral("index_framebottom"),
                       QStringLiteral("css_bottom.css"));
    }
}

} // namespace velmora
