#pragma once

#include "core/util/vektor.h"
#include "finance/statements/aruanne.h"
#include "finance/statements/calcarumasterrida.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace zq::db {
class Query;
}

namespace zq::statements {

class KujuAruCacheHost;
class TExtKujuAruCache;

// Figures of the finance main data module that statement formulas read.
// The program passes its main data module; without one these names are not
// resolved.
class CalcMainData {
public:
    virtual ~CalcMainData() = default;
    // A tax constant valid at the date in the currency; found false when none.
    virtual double GetMaksuKonstant(const QString& code, bool& found, const QString& valuuta,
                                    const QDate& date) = 0;
    virtual double GetPvArveleAlampiirSumma(const QString& valuuta, const QDate& date) = 0;
    virtual double GetNormTunnid(const QDate& from, const QDate& to) = 0;
    // The country's name in the company's country register, empty when the
    // code is not there (the captions of a grouping by country).
    virtual QString GetRiigiNimi(const QString& riigiKood) = 0;
};

// The run parameters of one statement calculation.
struct CalcRunParams {
    QDate algus, lopp;
    QDate vAlgus, vLopp;
    bool detValuutaVeerud = false;
    bool detVordlusVeerud = false;
    // 0 "0,01", 1 "1,00", 2 "1 000".
    int tapsus = 0;
    bool vordlus = false;
    QString lepingAlates, lepingKuni;
    bool ainultMaaramataLeping = false;
    QString projektAlates, projektKuni;
    bool ainultMaaramataProjekt = false;
    QString objektAlates, objektKuni;
    bool ainultMaaramataObjekt = false;
    QString esitusValuuta;
    // 0 keeps the description's rate day; a positive code replaces it.
    int kursiPaev = 0;
};

// A (line, column) of the recursion guard.
struct CalcColumnRef {
    TCalcAruMasterRida* line = nullptr;
    int column = 0;
};

// "Rekursioon aruande kirjelduses": a column's formula needs the column
// itself. It carries the column stack of the run and the pair found on it.
class TRekEx : public zq::util::EZQError {
public:
    TRekEx(std::vector<CalcColumnRef> stack, CalcColumnRef pair);
    const std::vector<CalcColumnRef>& stack() const { return m_stack; }
    const CalcColumnRef& pair() const { return m_pair; }

private:
    std::vector<CalcColumnRef> m_stack;
    CalcColumnRef m_pair;
};

// The calculation of one statement run: the description's lines as
// TCalcAruMasterRida, calculated once for a period (and a comparison
// period) in a presentation currency.
class TCalcAruanne : public TAruanne {
public:
    // Without country names a grouping by country shows the codes alone.
    TCalcAruanne();
    ~TCalcAruanne() override;

    TAruRida* NewRida() override;
    bool IsVisible(int index) const override;
    int ColumnCount() const override;
    // A statement's column titles are the texts of its column-title line
    // (the first visible line flagged so), its period tags filled in; empty
    // without one.
    QString GetTitleString(int column, int flag) const override;
    bool IsColumnTitleRow(const TAruRida* line) const override;
    // A column whose title names the comparison period is left out of a run
    // without one.
    bool IsColumnShown(int column) const override;
    QString GetPeriood() const override;
    QString GetVPeriood() const override;
    QString GetLeping() const override;
    QString GetProjekt() const override;
    QString GetObjekt() const override;
    QString GetAruTitle() const override;
    QString GetEsitusValuuta() const override;
    QString GetEsitusValuutaStr() const override;
    QString GetAlgusKuupStr() const override;
    QString GetLopuKuupStr() const override;
    QString GetVPAlgusKuupStr() const override;
    QString GetVPLopuKuupStr() const override;
    QString GetDetRidadeExpSummad() const override;

    // Fetches the journal sums of the lines that need them and evaluates
    // every column of every line. True on success; after an error the
    // message has been shown ("Viga") and the answer is false. The caller
    // holds a transaction on the query's database.
    bool Calculate(zq::db::Query& query, const CalcRunParams& params);
    // Evaluates one Sum column of a line (negative columns: tokens, nothing
    // to do); raises TRekEx on a cycle.
    void CalcLineColumn(TCalcAruMasterRida* line, int column);

    // The value cache the run reads other statements through (may be null).
    void setCacheHost(KujuAruCacheHost* host) { m_cacheHost = host; }
    KujuAruCacheHost* cacheHost() const { return m_cacheHost; }
    TExtKujuAruCache* runningCache() const;
    void setMainData(CalcMainData* mainData) { m_mainData = mainData; }
    CalcMainData* mainData() const { return m_mainData; }

    // --- run state read by the lines and the formula resolver ----------
    const CalcRunParams& params() const { return m_params; }
    zq::db::Query* query() const { return m_query; }
    TCalcAruMasterRida* hideLine() const { return m_hideLine; }
    TCalcAruMasterRida* currentLine() const;
    bool inRun() const { return m_lineStack != nullptr; }
    int lineRounding() const { return m_lineRounding; }
    double GetTapsus() const;
    // The first line with the number, or null.
    TCalcAruMasterRida* lineByNr(qint32 reaNr) const;
    TCalcAruMasterRida* calcLine(int index) const;

    // Cached figures of the formula resolver (computed at first use).
    std::optional<double> keskmTootajaid[2];
    std::optional<std::pair<double, double>> autodeArv[2];
    std::optional<double> pvArveleAlampiir[2];

    bool riigiRmtp = false;
    bool interaktiivne = false;

private:
    void storeParams(const CalcRunParams& params);
    void lookUpNames();
    void fetchLedgerSums();
    void runCurrencyCheck();
    void evaluateColumn(TCalcAruMasterRida* line, int column, const QString& formula);
    void reportError(TCalcAruMasterRida* line, int column, const std::exception* error);
    QString rangeCaption(bool onlyUnset, const QString& name, const QString& from, const QString& to,
                         const QStringList& words) const;
    QString dateText(const QDate& d) const;
    const TCalcAruMasterRida* columnTitleLine() const;

    CalcRunParams m_params;
    QString m_lepingNimi, m_projektNimi, m_objektNimi;
    zq::db::Query* m_query = nullptr;
    int m_lineRounding = -1;
    mutable TCalcAruMasterRida* m_hideLine = nullptr;
    zq::util::Pinu<TCalcAruMasterRida*>* m_lineStack = nullptr;
    std::vector<CalcColumnRef>* m_columnStack = nullptr;
    KujuAruCacheHost* m_cacheHost = nullptr;
    CalcMainData* m_mainData = nullptr;
};

} // namespace zq::statements
