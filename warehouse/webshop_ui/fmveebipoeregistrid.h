#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <functional>
#include <memory>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::webshop {

class TdmVeebiPoeRegistrid;

// The common part of the three web-shop register lists: no search fields,
// the register's select as written, its dataset from the registers' module
// (made on the list's transaction and owned by the list).
class TfmVeebiPoeRegisterList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmVeebiPoeRegisterList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                            bool browse, int mode);
    ~TfmVeebiPoeRegisterList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    TdmVeebiPoeRegistrid& Registrid() const { return *m_registrid; }

protected:
    void bindDataSet(zq::db::QueryDataSet& ds, const QString& objectName, const QString& caption);

private:
    std::unique_ptr<TdmVeebiPoeRegistrid> m_registrid;
    zq::db::QueryDataSet* m_ds = nullptr;
};

// "Veebipoe makseviisid".
class TfmVeebiPoeMakseViisid : public TfmVeebiPoeRegisterList {
    Q_OBJECT
public:
    TfmVeebiPoeMakseViisid(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                           bool browse, int mode);
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Transpordiviisid"; also the warehouse lookups' picker of a transport method.
class TfmVeebiPoeTranspordiViisid : public TfmVeebiPoeRegisterList {
    Q_OBJECT
public:
    TfmVeebiPoeTranspordiViisid(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                                bool browse, int mode);
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Veebipoe tehinguliigid": choosing a row hands back the code alone.
class TfmVeebiPoeTehinguLiigid : public TfmVeebiPoeRegisterList {
    Q_OBJECT
public:
    TfmVeebiPoeTehinguLiigid(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                             bool browse, int mode);
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

// The edit window of one register row: labelled edits, check boxes storing
// 1 or 0, and key fields with a picker button and the key's name beside them.
class TfmVeebiPoeRegisterEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmVeebiPoeRegisterEdit(TdmVeebiPoeRegistrid& registrid, QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

protected:
    QLineEdit* edit(const char* name, const QString& label, const char* field);
    QCheckBox* check(const char* name, const QString& caption, const char* field);
    void picked(const char* name, const QString& label, const char* field, const char* nameField);
    void lookup(const char* field);

    TdmVeebiPoeRegistrid& m_registrid;
    zq::db::DataControls m_controls;
    QFormLayout* m_form = nullptr;
};

class TfmVeebiPoeMakseViis : public TfmVeebiPoeRegisterEdit {
    Q_OBJECT
public:
    TfmVeebiPoeMakseViis(TdmVeebiPoeRegistrid& registrid, QWidget* owner, zq::db::DataSet* dataSet);
};

class TfmVeebiPoeTranspordiViis : public TfmVeebiPoeRegisterEdit {
    Q_OBJECT
public:
    TfmVeebiPoeTranspordiViis(TdmVeebiPoeRegistrid& registrid, QWidget* owner, zq::db::DataSet* dataSet);
};

// The prefix of the goods issue's number is edited only while the order
// number becomes the document number.
class TfmVeebiPoeTehinguLiik : public TfmVeebiPoeRegisterEdit {
    Q_OBJECT
public:
    TfmVeebiPoeTehinguLiik(TdmVeebiPoeRegistrid& registrid, QWidget* owner, zq::db::DataSet* dataSet);

private:
    void updatePrefiks(bool on);
    QLineEdit* m_prefiks = nullptr;
    QLabel* m_prefiksLabel = nullptr;
    QCheckBox* m_tellNrDokNr = nullptr;
};

// The menu's commands: the registers as editable lists in browse mode.
void showVeebiPoeMakseViisid(zq::ui::TWindowServices& services, zq::db::Transaction* trans, int mode);
void showVeebiPoeTranspordiViisid(zq::ui::TWindowServices& services, zq::db::Transaction* trans, int mode);
void showVeebiPoeTehinguLiigid(zq::ui::TWindowServices& services, zq::db::Transaction* trans, int mode);

// The warehouse lookups' picker of a transport method ("ChooseTranspordiViis",
// kind 92): the list in the mode listMode gives, on the lookup's
// transaction or the base-data one.
void installTranspordiViisPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                                 std::function<int()> listMode);

} // namespace zq::webshop
