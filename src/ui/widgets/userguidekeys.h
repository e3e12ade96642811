#pragma once

#include "core/userguide.h"

#include <functional>

class QUrl;
class QWidget;

namespace velmora {

/// What opens a guide page or an online address: the desktop's browser unless a test put another in.
using UrlOpener = std::function<bool(const QUrl&)>;
/// Replaces the opener and returns the one before, so that a test can put it back.
UrlOpener SetUrlOpener(UrlOpener opener);

/// Opens the guide on `page`; says where the guide is when no browser could show it.
void OpenGuidePage(GuidePage page);
/// Opens an online address; gives the address to type in when no browser could show it.
void OpenOnlineAddress(const QUrl& address);
/// F1 in `window` (and in the fields it holds) opens the guide on `page`.
void InstallGuideKey(QWidget* window, GuidePage page);

} // namespace velmora
