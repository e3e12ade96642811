#pragma once

#include "publish/publishsettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class PublishSettingsDialog;
}

namespace velmora {

class ShopSession;

/// The upload settings of the open shop ("Verbinden mit..."). The fields are the shop record's; the password
/// goes to the PasswordStore. What is complete and what a change means is decided in publishsettings.h.
class PublishSettingsDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit PublishSettingsDialog(const ShopSession& session, QWidget* parent = nullptr);
    ~PublishSettingsDialog() override;

    /// The settings as the fields show them.
    PublishSettings settings() const;
    QString password() const;
    bool testing() const { return m_testing; }

    /// Saves when the settings are complete; otherwise says what is missing and stays open.
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowSettings(const PublishSettings& settings);
    void FieldsChanged();
    void StaleChanged();
    void TestBtnClick();
    /// ValidateSettings with messages; on a problem the focus goes to its field.
    bool CheckWithMessages();
    void Save();

    std::unique_ptr<Ui::PublishSettingsDialog> ui;
    const ShopSession& m_session;
    PublishSettings m_shown;
    bool m_testing = false;
};

/// Shows the settings dialog of the session's shop with the caption; true when it ended with OK (and saved).
bool ShowFtpSettings(const ShopSession& session, const QString& caption, QWidget* parent);

/// Moves a password that an older version left in the shop record into the password store. Problems are
/// shown; opening the shop goes on regardless.
void MoveOldPassword(const ShopSession& session);

} // namespace velmora
