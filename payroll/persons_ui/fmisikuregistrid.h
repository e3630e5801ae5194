#pragma once

#include "core/db/ui/datacontrols.h"
#include "registers/persons/isikukaardid.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <functional>

class QLineEdit;

namespace zq::maindata {
class TdmMainData;
}

namespace zq::payroll {

class TdmOtsijaPalk;
class TdmTooPalkFirma;

// A small register of the person cards: a code and a name search over one
// dataset; the chosen row's code and name are the results.
class TfmIsikuRegistriList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmIsikuRegistriList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::QueryDataSet& ds,
                         const persons::TIsikuRegistriOtsing& otsing, QString collate, int mode,
                         zq::db::Transaction* trans);
    ~TfmIsikuRegistriList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return QString(); }
    void AfterQueryOpen() override;

protected:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

private:
    const persons::TIsikuRegistriOtsing& m_otsing;
    QString m_collate;
};

// "Isikukaartide klassifikaatorid": the person-card classes of the company.
class TfmIsikuKaardiKlassid : public TfmIsikuRegistriList {
    Q_OBJECT
public:
    TfmIsikuKaardiKlassid(zq::ui::TWindowServices& services, QWidget* owner, TdmTooPalkFirma& palk, int mode,
                          zq::db::Transaction* trans = nullptr);
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Isikukaardi klassifikaator": one class; its code comes from the
// generator when the row is posted.
class TfmIsikuKaardiKlass : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmIsikuKaardiKlass(zq::db::DataSet& klassid, QWidget* owner);

private:
    zq::db::DataControls m_controls;
};

// "Isikute dokumentide liigid" and "Haridustasemed": the central registers,
// looked at and chosen from.
class TfmIsikuDokLiigid : public TfmIsikuRegistriList {
    Q_OBJECT
public:
    TfmIsikuDokLiigid(zq::ui::TWindowServices& services, QWidget* owner, zq::maindata::TdmMainData& dm,
                      int mode, zq::db::Transaction* trans = nullptr);
};

class TfmHaridusTasemedList : public TfmIsikuRegistriList {
    Q_OBJECT
public:
    TfmHaridusTasemedList(zq::ui::TWindowServices& services, QWidget* owner, zq::maindata::TdmMainData& dm,
                          int mode, zq::db::Transaction* trans = nullptr);
};

// Installs the broker's pickers of the professions, the education levels,
// the identity document kinds and the person-card classes; listMode gives
// the user's reader flag.
void installIsikuRegistriPickers(TdmOtsijaPalk& broker, zq::ui::TWindowServices& services,
                                 persons::TdmIsikuKaardid& kaardid, TdmTooPalkFirma& palk,
                                 std::function<int()> listMode);

} // namespace zq::payroll
