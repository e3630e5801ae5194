#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/savecomplist.h"
#include "warehouse/maindata/date_normalizer.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::db {
class DataSet;
class DataSource;
class TEditBtn;
} // namespace zq::db

namespace zq::maindata {
class TdmMainData;
} // namespace zq::maindata

namespace zq::reports {

// What the agent report dialogs ask of the program: the signed-in user's own
// ini file, the date completion of the preferences and the calendar.
class TAgentAruParamsHost : public zq::warehouse::TDateNormalizer {
public:
    virtual QString UserIniFile() const = 0;
    // The calendar over the edit's date: true when one was chosen. The
    // base has none: the button does nothing.
    virtual bool PickDate(QLineEdit& /*edit*/) { return false; }
};

// The program's answers: the user's ini file as given, the dates completed
// and the calendar shown by the main data module (none: the dates as typed,
// no calendar).
class TMainDataAgentAruParamsHost final : public TAgentAruParamsHost {
public:
    TMainDataAgentAruParamsHost(QString userIniFile, zq::maindata::TdmMainData* mainData);
    QString UserIniFile() const override { return m_userIniFile; }
    QString NormalizeDate(const QString& text) const override;
    bool PickDate(QLineEdit& edit) override;

private:
    QString m_userIniFile;
    zq::maindata::TdmMainData* m_mainData;
};

// What the agent report dialogs need from the program: the agents for the
// choice and its side (none: no ini file, the dates as typed, no calendar).
struct TAgentAruParamsServices {
    zq::db::DataSet* agents = nullptr;
    TAgentAruParamsHost* host = nullptr;
};

// "Agendi valik": an agent or all agents, remembered per report section.
class TfmAgentAruParams : public QDialog {
    Q_OBJECT
public:
    TfmAgentAruParams(QWidget* owner, const QString& section, bool allowAgent, int defaultAgentId,
                      TAgentAruParamsServices services);
    ~TfmAgentAruParams() override;

    virtual void RegisterParams();
    virtual void LoadParams();
    virtual bool CheckParams();

    bool KoikAgendid() const;
    // The chosen agent's PART_ID, empty when none; its name.
    QString AgentKey() const;
    QString AgentName() const;

    void btOkClick();
    void cbKoikAgendidClick();

protected:
    void showEvent(QShowEvent* event) override;
    QFormLayout* form() const { return m_form; }
    zq::ui::TSaveCompList& saveList() { return *SaveList; }
    TAgentAruParamsServices m_services;
    QCheckBox* cbKoikAgendid = nullptr;
    QComboBox* lcbAgent = nullptr;
    QLabel* lbAgent = nullptr;

private:
    QString m_section;
    QFormLayout* m_form = nullptr;
    QString m_agentKey; // the saved value of the combo's key
    std::unique_ptr<zq::db::DataSource> m_agentsSource;
    std::unique_ptr<zq::db::DataSource> m_paramSource;
    std::unique_ptr<zq::ui::TSaveCompList> SaveList;
    bool m_registered = false;
};

// "Aruande parameetrid": an agent and a date (0 when none).
class TfmAgentKuupAruParams : public TfmAgentAruParams {
    Q_OBJECT
public:
    TfmAgentKuupAruParams(QWidget* owner, const QString& section, bool allowAgent, int defaultAgentId,
                          TAgentAruParamsServices services);

    void RegisterParams() override;
    bool CheckParams() override;

    QDate Kuup1;

protected:
    // Reads the edit's date into date: nothing typed is no date; a text that
    // is no date raises the conversion error.
    void readDate(zq::db::TEditBtn* edit, QDate& date);
    zq::db::TEditBtn* edKuupaev1 = nullptr;
    QLabel* lbKuupaev1 = nullptr;
};

// "Aruande parameetrid": an agent and a period ("Alates", "Kuni").
class TfmAgentPerioodAruParams : public TfmAgentKuupAruParams {
    Q_OBJECT
public:
    TfmAgentPerioodAruParams(QWidget* owner, const QString& section, bool allowAgent, int defaultAgentId,
                             TAgentAruParamsServices services);

    void RegisterParams() override;
    bool CheckParams() override;

    QDate Kuup2;

protected:
    zq::db::TEditBtn* edKuupaev2 = nullptr;
};

} // namespace zq::reports
