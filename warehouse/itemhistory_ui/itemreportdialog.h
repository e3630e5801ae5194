#pragma once

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

namespace zq::db {
class TEditBtn;
}
namespace zq::maindata {
class TdmMainData;
}
namespace zq::ui {
class KindLookup;
class TSaveCompList;
} // namespace zq::ui

namespace zq::warehouse {

class TDateNormalizer;

// The common part of the item reports' parameter dialogs: date edits with
// the calendar, look-up edits whose button asks the program's broker by
// kind, the "Kõik laod" box that switches the warehouse edit, the
// presentation-currency combo and the saved values of the dialog's set.
class TItemReportDialog : public QDialog {
    Q_OBJECT
public:
    TItemReportDialog(QWidget* owner, const QString& paramSetName, zq::maindata::TdmMainData* dm,
                      zq::ui::KindLookup* lookup, std::function<QString()> iniFileName,
                      const TDateNormalizer* dates = nullptr);
    ~TItemReportDialog() override;

    QString ParamSetName;

    QString GetEsitusValuuta() const;
    // Checks the entries; false (after the message) keeps the dialog open.
    virtual bool CheckParams() = 0;
    void btOkClick();

protected:
    zq::db::TEditBtn* addDateEdit(const QString& name);
    // kind: the broker's look-up kind; contextEdit gives the context id (the
    // item group of a subgroup).
    zq::db::TEditBtn* addLookupEdit(const QString& name, int kind, zq::db::TEditBtn* contextEdit = nullptr);
    // The warehouse edit with "Kõik laod" beside it.
    void addWarehouse(QFormLayout* form, const QString& label);
    void addCurrency(QFormLayout* form);
    void addButtons();
    // Registers the warehouse pair and the currency, loads the set and ticks
    // "Kõik laod" for an empty warehouse.
    void loadSaved();
    // Empty gives the null date; a text that is no date raises.
    QDate readDate(QLineEdit* edit);
    // The warehouse: empty with "Kõik laod"; false after "Lao valik
    // määramata!" when the edit is empty without it.
    bool readWarehouse(QString& ladu);

    zq::db::TEditBtn* edOmaLadu = nullptr;
    QCheckBox* cbKoikLaod = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    QFormLayout* m_form = nullptr;

private:
    void lookupClick(zq::db::TEditBtn* edit, int kind, zq::db::TEditBtn* contextEdit);
    zq::maindata::TdmMainData* m_dm;
    zq::ui::KindLookup* m_lookup;
    std::function<QString()> m_iniFileName;
    const TDateNormalizer* m_dates;
    QString m_esitusVal, m_baseCurrency;
};

} // namespace zq::warehouse
