#pragma once

#include "shell/common/eelistused_seaded.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zq::ledger {
class TdmZQMainData;
enum class TZQProgram;
} // namespace zq::ledger

namespace zq::shell {

// What the preferences ask of the warehouse program's card-terminal client;
// the client lives in a library above the shell, so its program hands these
// over. Each may throw EZQError with the terminal's or the connection's text.
class TKaardiTerminaliKlient {
public:
    virtual ~TKaardiTerminaliKlient() = default;
    // "Test": the terminal's status at the address as typed.
    virtual void testConnection(const QString& address) = 0;
    // The terminal's parameters at the configured address.
    virtual void requestParameters() = 0;
    // The receipt printer reads its settings again.
    virtual void reloadPrinter() = 0;
};

// The preferences window "Eelistused". One instance per program, made after
// the login and kept to the end; its settings object (Seaded) is what the
// rest of the program reads, also through the main data module's
// preferences interface (preferencesSource). The window's controls carry the
// settings' control names; OK writes them to the settings and their files,
// Cancel reloads the settings from the files.
class TfmEelistused : public QDialog {
    Q_OBJECT
public:
    TfmEelistused(zq::ledger::TdmZQMainData& mainData, zq::ledger::TZQProgram program,
                  QWidget* owner = nullptr, QString programName = {});
    ~TfmEelistused() override;

    TEelistusedSeaded& Seaded() { return *m_seaded; }
    const TEelistusedSeaded& Seaded() const { return *m_seaded; }
    std::shared_ptr<zq::ledger::TZQPreferences> preferencesSource() const { return m_seaded; }

    QString GetMainIniFileName() const { return m_seaded->GetMainIniFileName(); }
    QString GetUserIniFileName() const { return m_seaded->GetUserIniFileName(); }
    int GetHoiatusePaevi() const { return m_seaded->GetHoiatusePaevi(); }
    int GetPvvPartnNimiKordus() const { return m_seaded->GetPvvPartnNimiKordus(); }
    bool IsKaalKasutusel() const { return m_seaded->IsKaalKasutusel(); }
    bool IsKaardiTerminalOlemas() const { return m_seaded->IsKaardiTerminalOlemas(); }
    QString GetPosXMLURL() const { return m_seaded->GetPosXMLURL(); }
    bool IsPosXMLTrace() const { return m_seaded->IsPosXMLTrace(); }
    bool IsKviitungRullPrinteriga() const { return m_seaded->IsKviitungRullPrinteriga(); }

    // After a company has been opened: its own settings, and what the role
    // in it may change.
    void LoadFirmaSeaded();
    // The warehouse program's card-terminal client while it lives (it is made
    // after this window and tells it null before it goes); without it "Test"
    // does nothing and the terminal is never asked.
    void setKaardiTerminaliKlient(TKaardiTerminaliKlient* klient) { m_terminal = klient; }

    // The control of a setting (by its control name or key), or of another
    // named control of the window.
    QWidget* control(const QString& name) const;
    QCheckBox* checkBox(const QString& name) const;
    QLineEdit* lineEdit(const QString& name) const;

    // The background colour, picture or position changed since last cleared.
    bool TaustMuudetud = false;

    void BitBtn1Click();
    void btCancelClick();
    void btMuudaParooliClick();
    void btTestPosXMLClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* cbUseDesktopFont = nullptr;
    QGroupBox* grLDokFailiNimi = nullptr;
    QGroupBox* grKaardiTerminal = nullptr;
    QGroupBox* grKaal = nullptr;
    QWidget* panExternalProgramLink = nullptr;
    QComboBox* edExternalProgramLink = nullptr;
    QPushButton* btTestPosXML = nullptr;

    void buildControls();
    QWidget* makeControl(const TSeadeKirjeldus& k, QWidget* parent);
    QWidget* tabPage(const QString& tab);
    void controlsFromSeaded();
    void seadedFromControls();
    void applyEnableRule();
    void excludeEachOther(const QString& a, const QString& b);
    // "'%s' ei ole sobiv täisarv" unless the text is empty or all digits.
    bool checkDigits(QLineEdit* edit);
    void colorChanged();
    // The card-terminal settings read again; the terminal is asked for its
    // parameters when it is on and its address or its switch changed.
    void loadKaardiTerminal();
    void saveKaardiTerminal(const QString& storedUrl);

    zq::ledger::TdmZQMainData& m_mainData;
    bool m_warehouse;
    std::shared_ptr<TEelistusedSeaded> m_seaded;
    QTabWidget* m_tabs = nullptr;

    QHash<QString, QWidget*> m_pages;
    QHash<QString, QWidget*> m_controls; // by control name
    bool m_loading = false;
    TKaardiTerminaliKlient* m_terminal = nullptr;
};

} // namespace zq::shell
