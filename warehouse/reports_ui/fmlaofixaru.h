#pragma once

#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/reports/laofixaru.h"

namespace zq::warehouse {

// "Pakendiliikide kogused": kilograms of packaging in and out per material,
// with the breakdowns the parameters choose. Set Params before RunReport.
class TfmPakKogusAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    explicit TfmPakKogusAru(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TPakKogusParams Params;
    // The company's country; the main data module's when empty.
    QString FirRiigiKood;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;

private:
    TLaoAruSql m_built;
};

// "Müügiarvete koond (üldkulud)": per agent the sales less the returns of a
// period, without and with VAT and the general costs.
class TfmYldKuludAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    explicit TfmYldKuludAru(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TYldKuludParams Params;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;

private:
    TLaoAruSql m_built;
};

// "Kassadega seotud hinnakirjadest puuduvad artiklid": read once, when the
// window opens; "Värskenda" leaves the rows as they are.
class TfmArtKassastPuuduAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    explicit TfmArtKassastPuuduAru(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    QString KassaApKood;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RefreshData() override {}

private:
    TLaoAruSql m_built;
};

} // namespace zq::warehouse
