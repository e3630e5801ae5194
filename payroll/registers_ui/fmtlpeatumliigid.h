#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"

class QCheckBox;
class QLineEdit;

namespace zq::maindata {
class TdmMainData;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Töölepingu peatumise liigid": the company's contract-suspension kinds.
class TfmTLPeatumLiigid : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmTLPeatumLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                      zq::db::Transaction* trans, bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Töölepingu peatumise liik": one suspension kind with what its time
// counts in.
class TfmTLPeatumLiik : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmTLPeatumLiik(zq::db::DataSet& ds, QWidget* owner);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edTorKood = nullptr;
    QCheckBox* cbPuhkusearvestusse = nullptr;
    QCheckBox* cbKeskmiseArvestusse = nullptr;
    QCheckBox* cbPeatabPuhkuse = nullptr;
    QCheckBox* cbKogubPuhkust = nullptr;
};

// "Töölepingu lõpetamise liigid": the central termination kinds of the
// company's regulating country, looked at only (no edit form).
class TfmTLLopetamLiigid : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmTLLopetamLiigid(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm, QWidget* owner,
                       zq::db::Transaction* trans, bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void AfterQueryOpen() override;

private:
    zq::maindata::TdmMainData& m_dm;
};

} // namespace zq::payroll
