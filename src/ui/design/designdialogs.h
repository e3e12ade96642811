#pragma once

#include <QString>

class QWidget;

namespace velmora {

class ShopSession;

// The design property dialogs. Each shows its dialog modally over `owner`, captioned with the element's
// caption, reads the session's design values when it opens and writes them back only when the user
// confirmed a change. True when the user confirmed, changed or not.

/// FontE, FontColorE, FontSizeE, FontWeightE, FontStyleE, FontUnderlineE of the font element E.
bool EditDesignFont(QWidget* owner, const QString& caption, ShopSession& session, const QString& element);
/// The link around a picture: address, hint, display kind, popup settings.
bool EditDesignHyperlink(QWidget* owner, const QString& caption, ShopSession& session, const QString& key);

struct SizeDialogKeys
{
    QString heightKey; ///< empty: the height input is disabled
    QString widthKey;  ///< empty: the width input is disabled
    int minWidth = 0;
    int minHeight = 0;
    bool widthPercent = false;
    bool heightPercent = false;
};
bool EditDesignSize(QWidget* owner, const QString& caption, ShopSession& session, const SizeDialogKeys& keys);

struct PosDialogKeys
{
    QString stem;
    QString leftPart = QStringLiteral("Left");
    QString topPart = QStringLiteral("Top");
    QString leftLabel = QStringLiteral("Von links:");
    QString topLabel = QStringLiteral("Von oben:");
    QString leftMin, leftMax, topMin, topMax; ///< bounds as texts; empty or no number: -1000 and 1000
    bool leftDisabled = false;
    bool topDisabled = false;
};
bool EditDesignPos(QWidget* owner, const QString& caption, ShopSession& session, const PosDialogKeys& keys);

bool EditDesignMenu(QWidget* owner, const QString& caption, ShopSession& session);
/// The background repeat inside a background style value.
bool EditDesignRepeat(QWidget* owner, const QString& caption, ShopSession& session, const QString& key);
bool EditDesignAlign(QWidget* owner, const QString& caption, ShopSession& session, const QString& key,
                     bool vertical);
/// The horizontal alignment held in a text rather than a design value; the text changes on confirmation.
bool EditDesignAlign(QWidget* owner, const QString& caption, QString& alignment);
/// Page width layout: V, V+"Left", V+"Right", W, W+"Left", W+"Right".
bool EditDesignFrameCenter(QWidget* owner, const QString& caption, ShopSession& session,
                           const QString& visibleKey = QStringLiteral("VisibleFrameCenter"),
                           const QString& widthKey = QStringLiteral("WidthFrameCenter"));
/// Page height layout: V, V+"Top", V+"Bottom", H, H+"Top", H+"Bottom".
bool EditDesignFrameMiddle(QWidget* owner, const QString& caption, ShopSession& session,
                           const QString& visibleKey = QStringLiteral("VisibleFrameMiddle"),
                           const QString& heightKey = QStringLiteral("HeightFrameMiddle"));
bool EditDesignBorderStyle(QWidget* owner, const QString& caption, ShopSession& session, const QString& key);
/// The scrollbar colours inside a background style value.
bool EditDesignScrollbar(QWidget* owner, const QString& caption, ShopSession& session, const QString& key);

} // namespace velmora
