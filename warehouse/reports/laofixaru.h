#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The statements of the fixed warehouse reports: items at or below their
// minimum stock, packaging kilograms, the sales summary by agent, the items
// the tills' price lists lack and the day's packing lists. Every typed value
// reaches the statement as a bound parameter, a checked whole number or a
// quoted literal with its quotes doubled; a text that is none of these is
// refused with its conversion message before any statement runs.

namespace zq::warehouse {

// A built statement, its bound values and the lines that describe it above
// the rows and on the print.
struct TLaoAruSql {
    QString sql;
    QVariantMap params;
    QStringList paramLines;
};

// A typed id: "" gives 0, a text that is not a whole number raises
// "Sobimatu väärtus täisarvule: <text>".
int laoAruId(const QString& text);

// --- items at or below their minimum stock -----------------------------------
struct TArtMinKogusParams {
    QDate kuupaev;
    QString artKood;     // search criteria on the item code
    QString omaLadu;     // own warehouse id
    QString artGrupp;    // item group id
    QString artAllGrupp; // item subgroup id
    QString hankija;     // main supplier's partner id
    bool naitaLadudeKaupa = false;
    bool naitaArtikliKoikLaod = false;
    bool hankijaKaupa = false;
};
QString artMinKogusTitle(const TArtMinKogusParams& p);
// Per warehouse (naitaLadudeKaupa) or summed over the warehouses.
TLaoAruSql artMinKogusSql(const TArtMinKogusParams& p);

// --- packaging quantities ------------------------------------------------------
struct TPakKogusParams {
    QDate alates, kuni;
    int omaLadu = 0;
    QString omaLaduNimi;
    bool arvestaSiseKaivet = false;
    bool naitaDetaile = false;
    bool artiklidEraldi = false;
    bool ainultSiseriiklik = false;
    QString dokTyypFilt, tehLiikFilt;
    int grupeeriPer = 0; // 0 none, 1 year and month, 2 year
};
// firRiik: the company's country code.
TLaoAruSql pakKogusSql(const TPakKogusParams& p, const QString& firRiik);
// The result columns the statement selects.
QSet<QString> pakKogusColumns(const TPakKogusParams& p);

// --- sales summary by agent ----------------------------------------------------
struct TYldKuludParams {
    QDate alates, kuni;
    int omaLadu = 0;
    QString omaLaduNimi;
    QString esitusValuuta;
};
TLaoAruSql yldKuludSql(const TYldKuludParams& p);

// --- items missing from the tills' price lists ----------------------------------
// An empty (or blank) till code asks for all tills; a code goes to the
// procedure as it is, trailing blanks included.
TLaoAruSql artKassastPuuduSql(const QString& kassaApKood);
// The tills to choose from: code, shop and "code  shop".
QString kassaListSql();

// --- packing lists of the day's sales ------------------------------------------
struct TPakkeLehedFilter {
    QString kuupaev, dokNr, lahteLadu, partner;
};
struct TPakkeLehedSql {
    TLaoAruSql dokumendid; // the documents
    TLaoAruSql read;       // the rows of the document :L_DOK_HEAD_ID
};
// Raises "Kuupäeva tingimus vajalik" for an empty date and the conversion
// messages for a bad date, number, warehouse or client.
TPakkeLehedSql pakkeLehedSql(const TPakkeLehedFilter& f);

} // namespace zq::warehouse
