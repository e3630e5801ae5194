#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QSize>

#include <initializer_list>
#include <utility>

class QCheckBox;
class QFormLayout;
class QLineEdit;

#include <functional>

namespace zq::db {
class Field;
class QueryDataSet;
class TEditBtn;
} // namespace zq::db

namespace zq::payroll {

// A payroll code register's list over one dataset: searched by the code's
// beginning and a part of the name (the edits kept between openings), the
// row's code and name its result.
class TfmPalgaKoodiList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPalgaKoodiList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                      bool browse, int mode, zq::db::QueryDataSet& ds, const QString& koodiVali,
                      const QString& nimeVali, QSize suurus);
    ~TfmPalgaKoodiList() override;

    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;
    // The typed text goes to the code search; when no code begins with it,
    // it is looked for in the names instead. The focus goes to the search
    // that found the rows.
    void otsiKoodiVoiNime(const QString& typed);
    void RegisterSaveControls() override;

protected:
    zq::db::QueryDataSet& koodiDs() const { return m_ds; }
    // The collation clause of the search, none without the main data or
    // before the dataset has its transaction.
    QString otsinguCollate() const;
    // The display labels of the dataset's fields that are there.
    void veeruNimed(std::initializer_list<std::pair<const char*, QString>> nimed);
    // A code searched by its beginning can find several codes: the one
    // typed whole goes under the cursor.
    void koodiReale();

    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

private:
    zq::db::QueryDataSet& m_ds;
    QString m_koodiVali;
    QString m_nimeVali;
};

// The edit form of one payroll register row: a form of fields bound to
// the row, written back on save.
class TfmPalgaRegistriVorm : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPalgaRegistriVorm(zq::db::DataSet& ds, QWidget* owner);

    void SaveData() override;

protected:
    QLineEdit* lisaVali(const char* name, const QString& label, const char* field);
    QLineEdit* lisaKuupaev(const char* name, const QString& label, const char* field);
    // A field with a button beside it that runs pick on the row's field
    // (a look-up or the calendar); what was typed goes into the row first
    // and the form shows the row's values afterwards.
    zq::db::TEditBtn* lisaNupuga(const char* name, const QString& label, const char* field, bool date,
                                 std::function<bool(zq::db::Field&)> pick);
    // A check box of a field holding 1 or 0.
    QCheckBox* lisaKast(const char* name, const QString& label, const char* field);

    zq::db::DataControls m_controls;

private:
    QLineEdit* uusVali(const char* name, const QString& label);
    QFormLayout* m_form;
};

} // namespace zq::payroll
