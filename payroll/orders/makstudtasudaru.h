#pragma once

#include "payroll/calc/palgaperarvutparams.h"

#include <QStringList>
#include <QVariant>

#include <vector>

namespace zq::payroll {

class TdmTooPalkFirma;

// A column of a pay summary: its field name, grid title, whether the grid
// hides it and whether it holds an amount.
struct TAruVeerg {
    QString nimi;
    QString pealkiri;
    bool peidetud = false;
    bool summa = false;
};

// "Väljamakstud tasude koond": the saved payroll orders (states 0 and 4)
// summed per person, currency and payment state, per payment month,
// payment date or order when asked, with the order's taxes, deductions and
// pay types spread into columns of their own when asked (one column per
// key found among the orders the report covers). Every typed value and
// every key is a bound parameter.
class TMakstudTasudAru {
public:
    // impSkeem: the company's work-unit import scheme; above 0 the grid
    // shows the persons' external ids.
    TMakstudTasudAru(TdmTooPalkFirma& palk, const TPalgaPerArvutParams& params, int impSkeem = 0);

    // Builds the statement (Sql, Params, Veerud) and runs it (Read).
    void Arvuta();
    void Koosta();
    const QString& Sql() const { return m_sql; }
    const QVariantMap& Params() const { return m_sqlParams; }
    const std::vector<TAruVeerg>& Veerud() const { return m_veerud; }
    const std::vector<QVariantList>& Read() const { return m_read; }
    int Veerg(const QString& nimi) const;
    // The taxes (code, name, base, relief, tax) and the deductions
    // (explanation, recipient, amount) behind a summary row.
    std::vector<QVariantList> Maksud(size_t rida);
    std::vector<QVariantList> Kinnipidamised(size_t rida);
    // The same for a row given by its column values (a window's record).
    std::vector<QVariantList> Maksud(const QVariantMap& rida);
    std::vector<QVariantList> Kinnipidamised(const QVariantMap& rida);
    // The lines that describe the report's parameters.
    QStringList Parameetrid() const;
    // The order a row stands for (each order apart only), else 0.
    int OrderiId(size_t rida) const;

private:
    struct TTingimus {
        QString sql;
        QVariantMap params;
    };
    TTingimus tingimused() const;
    QString periood() const;
    QString alamPaneeliTingimus(size_t rida, QVariantMap& params) const;
    QString alamPaneeliTingimus(const QVariantMap& rida, QVariantMap& params) const;
    std::vector<QVariantList> maksud(const QString& w, const QVariantMap& p);
    std::vector<QVariantList> kinnipidamised(const QString& w, const QVariantMap& p);
    // Distinct keys (and titles) of a cross table among the covered orders.
    std::vector<std::pair<QString, QString>> votmed(const QString& sql, const TTingimus& t);

    TdmTooPalkFirma& m_palk;
    TPalgaPerArvutParams m_params;
    std::vector<TAruVeerg> m_veerud;
    std::vector<QVariantList> m_read;
    int m_impSkeem = 0;
    QString m_sql;
    QVariantMap m_sqlParams;
};

} // namespace zq::payroll
