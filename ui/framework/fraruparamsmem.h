#pragma once

#include "ledger/maindata/dates.h"
#include "ui/framework/holidayyears.h"
#include "ui/framework/report_param_sets.h"
#include "ui/framework/savecomplist.h"

#include <QDate>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace zq::db {
class Database;
}

namespace zq::ui {

struct TWindowServices;

// What the parameter-set frame asks of the program that embeds it: a
// company setting's value (nullopt: no such setting), the pick list of
// company settings (the chosen name, empty when cancelled) and today for the
// date keywords.
class TAruParamsMemCaller {
public:
    virtual std::optional<QString> setupParamValue(const QString& name) = 0;
    virtual QString pickSetupParam(QWidget* owner, const QString& start) = 0;
    virtual QDate today() = 0;
    virtual ~TAruParamsMemCaller() = default;
};

// The toolbar frame of a report parameter window that stores the window's
// registered control values as named parameter sets ("Parameetrite
// komplekt") and puts a chosen set back. Date edits (kind 1) accept the
// relative keywords (KUU_ALGUS, EELM_AASTA_LOPP+3 ...): in edit mode they
// show the keyword, in view mode the date it means today, so a stored set
// keeps meaning "the previous month". Company-parameter edits (kind 2) hold
// the name of a company setting and show its value in view mode.
class TfrAruParamsMem : public QFrame {
    Q_OBJECT
public:
    // caller: the company settings and today; null: no company settings
    // (the pick menu hidden) and the current date.
    TfrAruParamsMem(zq::db::Database& central, const ReportParamSetUser& user, QWidget* parent = nullptr,
                    TAruParamsMemCaller* caller = nullptr);
    ~TfrAruParamsMem() override;

    // Called by the embedding window after it registered its controls; the
    // frame is set up once per report type.
    void Setup(const QString& aruTyyp, TSaveCompList* saveList,
               std::function<void(TfrAruParamsMem&)> onStateChange);

    int GetCurrentSetId() const;
    // Selects without loading the set's values.
    void SelectSet(int id);
    void SetEditMode(bool value);
    bool EditMode() const { return m_editMode; }
    const QString& AruTyyp() const { return m_aruTyyp; }

    // The company settings over the open company of the services' main data
    // module (which outlive the frame): the stored value and the pick list
    // "Seadistusparameetrid"; today is the current date. It takes the place
    // of the caller the frame was made with.
    void useCompanySettings(TWindowServices& services);
    // The public holidays for the calendar.
    THolidaySource Holidays;

    // The relative value a date edit remembers (keyword 0: a fixed date); the
    // embedding window's list keeps it, so its saved values keep it too.
    zq::ledger::TRelativeDate relativeValue(const QLineEdit* edit) const;
    void SetRelativeDate(QLineEdit* edit, int keywordNo, int offset);
    // The period menu's keywords for the edit's pair and its comparison pair.
    void SetPeriodKeywords(QLineEdit* edit, int itemTag);
    // A year menu item: fixed dates into the pair and its comparison pair.
    void setYearMenuPeriod(QLineEdit* edit, int tag);
    void ApplyValues(bool loading);
    // The other end of the edit's pair, or (nextGroup) the same end of the
    // comparison pair; nullptr when there is none.
    QLineEdit* FindPartnerEdit(const QLineEdit* edit, bool nextGroup) const;
    // Fills the date menu for an edit as it opens under it.
    void buildDateMenu(QLineEdit* edit);

    ReportParamSets& sets() { return *m_sets; }

    static constexpr auto EditHint = "Redigeeri (ettevalmistus salvestamiseks)";
    static constexpr auto ViewHint = "Vaata (loobu redigeerimisest)";

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* Label1 = nullptr;
    QComboBox* dblcAruMemValik = nullptr;
    QToolButton* tbEdit = nullptr;
    QToolButton* tbSave = nullptr;
    QToolButton* tbAdd = nullptr;
    QToolButton* tbDelete = nullptr;
    QMenu* popKuupValik = nullptr;
    QMenu* popSetupParamValik = nullptr;

    void buildToolbar();
    void fillSetList();
    void installEditHandlers();
    void dblcAruMemValikClick();
    void tbSaveClick();
    void tbAddClick();
    void tbDeleteClick();
    bool SaveSet(bool asNew);
    void OnKuupEditExitCheck(QLineEdit* edit);
    void OnKuupEditBtnClick(QLineEdit* edit);
    void OnSetupParamContextPopup(QLineEdit* edit, const QPoint& pos);
    void OnMenuSetupParamValik();
    void OnMenuKuupValik(int tag);
    void updateButtons();
    class FrameToday;
    QDate today() const;
    TSaveCompInfo* entryOf(const QObject* edit) const;
    std::optional<QString> setupParam(const QString& name) const;

    std::unique_ptr<ReportParamSets> m_sets;
    ReportParamSetUser m_user;
    TAruParamsMemCaller* m_caller = nullptr;
    // The caller useCompanySettings made.
    std::unique_ptr<TAruParamsMemCaller> m_servicesCaller;
    QString m_aruTyyp;
    TSaveCompList* m_saveList = nullptr;
    // Today of the list's date keywords, as the frame says while it lives.
    std::shared_ptr<const TSaveCompToday> m_listToday;
    std::function<void(TfrAruParamsMem&)> m_onStateChange;
    bool m_editMode = false;
    QPointer<QLineEdit> m_menuEdit; // the edit the open menu serves
    int m_filling = 0;
};

} // namespace zq::ui
