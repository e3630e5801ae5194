#pragma once

#include "core/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>

class QIODevice;

namespace zq::maindata {
class TdmBaasMainData;
}

namespace zq::payments {

// Who pays the banks' charges, as the payment orders store it.
enum class TKuludeKandja : int {
    Maksja = 1,  // the payer: "DEBT"
    Saaja = 2,   // the payee: "CRED"
    Kahasse = 3, // shared: no charge-bearer element
};

// Priority of a payment.
enum class TMakseTyyp : int {
    Tavaline = 1,
    Kiir = 2,     // "HIGH"
    Ekspress = 3, // "EXPR"
};

// One payment handed to the writer, its members in the order the callers
// pass them.
struct TMakseKirje {
    QString saajaPangaKood; // payee bank's code (text layouts only)
    QString saajaKonto;
    bool saajaKontoOnIban = true;
    QString saajaNimi;
    QString kontoOmanikEri; // holder of the payee account when not the payee
    zq::Decimal summa;
    QString valKood;
    QDate vaartusPaev; // requested execution date; null: the file's date
    int vmDokNr = 0;   // pay-out document number
    QString selgitus;
    QString viitenumber;
    QString saajaRegNrIKood;
    bool saajaOnIsik = false;
    QString saajaPangaBic;
    QString saajaPangaNimi;
    QString saajaPangaAadress;
    QString saajaPangaRiik;
    QString saajaAadress;
    QString saajaRiik;
    int makseTyyp = int(TMakseTyyp::Tavaline);
    int kuludeKandja = int(TKuludeKandja::Maksja);
    QString maksebilansiKood;
    QString katteValKood;
    QString endToEndId;
};

// A text as a payment record carries it: every control character (C0, DEL,
// C1, the line and paragraph separators) becomes a blank. A line break in a
// name or explanation would end an XML text's line or split a text layout's
// record into several.
QString makseTekst(const QString& text);

// The company and own-account data a writer is made with.
struct TMakseFailiPais {
    int formaat = 8;
    bool valismaksed = false;
    QString firKood;
    QString pangaRiigiKood; // country code of the own bank
    QString firKoguNimi;
    QString firRegNr;
    QString omaBic;
    QString omaKonto;
    int omaPangaKood = 0;
};

// Writes one bank payment file: made for the file (name and identifier fixed,
// header built), filled payment by payment, finished and saved, then read for
// its identifier. The whole file is built in memory and written in one step.
// The ISO 20022 credit-transfer message and the banks' text layouts ("TH5",
// "TH6_IBAN", "SEB", one record per payment in the ANSI code page) are
// written here.
//
// Amounts are exact decimals written with exactly two decimals ("100.00");
// the control sums add the exact amounts, so a file of many payments sums to
// the cent. Values the schema cannot carry are refused with the reason before
// anything is written: a missing company name and registry code, a missing or
// malformed own BIC or IBAN, a malformed payee IBAN, BIC or country, a
// negative or zero amount (in every layout). Texts pass makseTekst.
class TMakseKorrExpBase {
public:
    // A writer used without a file name: Alusta runs here, so format 8
    // raises "VIGA: Maksefaili ID puudub".
    explicit TMakseKorrExpBase(const TMakseFailiPais& pais);
    virtual ~TMakseKorrExpBase();
    TMakseKorrExpBase(const TMakseKorrExpBase&) = delete;
    TMakseKorrExpBase& operator=(const TMakseKorrExpBase&) = delete;

    void LisaMakse(const TMakseKirje& makse);
    // Fills the totals; a later call only rewrites them.
    void Lopeta();
    bool SalvestaFaili(const QString& failiNimi);
    bool SalvestaVoogu(QIODevice& voog);
    // Gives the file up: adding and saving then do nothing.
    void Tyhista();

    // The file's bytes as saving would write them (empty once given up).
    QByteArray sisu();

    const QString& MakseFailiId() const { return m_makseFailiId; }
    int formaat() const { return m_pais.formaat; }
    int maksedeArv() const { return m_maksedeArv; }
    int plokkideArv() const { return m_plokkideArv; }
    const zq::Decimal& summa() const { return m_summa; }
    const QDate& loomiseKuupaev() const { return m_loomiseKp; }
    bool onLopetatud() const { return m_lopetatud; }
    bool onTyhistatud() const;

protected:
    // For derived writers, which run Alusta from their own constructor once
    // their MaaraFailiNimi can be called.
    struct AlustaHiljem {};
    TMakseKorrExpBase(const TMakseFailiPais& pais, AlustaHiljem);
    void Alusta();
    virtual void Vabasta();
    virtual void MaaraFailiNimi() {}

    const TMakseFailiPais& pais() const { return m_pais; }
    void setMakseFailiId(const QString& id) { m_makseFailiId = id; }

private:
    struct Xml;
    void LooXmlPais();
    void lisaXmlMakse(const TMakseKirje& makse, const QString& saajaNimi, const QString& selgitus,
                      const QString& saajaKonto);
    void lisaTekstMakse(const TMakseKirje& makse, const QString& saajaNimi, const QString& selgitus,
                        const QString& saajaKonto);
    QString thKirje(const TMakseKirje& makse, const QString& saajaNimi, const QString& selgitus,
                    const QString& saajaKonto) const;
    QString sebKirje(const TMakseKirje& makse, const QString& saajaNimi, const QString& selgitus,
                     const QString& saajaKonto) const;

    TMakseFailiPais m_pais;
    QDate m_loomiseKp;
    std::unique_ptr<Xml> m_xml;
    std::unique_ptr<QByteArray> m_voog;
    int m_plokkideArv = 0;
    int m_maksedeArv = 0;
    zq::Decimal m_summa{0, 2};
    bool m_alustatud = false;
    bool m_lopetatud = false;
    QString m_makseFailiId;
};

// The writer of the programs: the file goes into the company's documents
// folder "Maksekorr" (asked before it is made), named by the company, the
// bank, the own account and the day with a counter that skips existing files.
class TMakseKorrExp : public TMakseKorrExpBase {
public:
    TMakseKorrExp(zq::maindata::TdmBaasMainData& mainData, const TMakseFailiPais& pais);

    bool SalvestaFail() { return SalvestaFaili(FailiNimi()); }
    const QString& FailiNimi() const { return m_failiNimi; }

protected:
    void MaaraFailiNimi() override;
    virtual QString GetKaust();
    virtual QString GetFailiPrefiks();
    virtual void KoostaFailiNimi(int formaat, int omaPangaKood, bool valismaksed, const QDate& kuupaev,
                                 const QString& omaKonto, QString& failiNimi, QString& makseFailiId);

private:
    zq::maindata::TdmBaasMainData& m_dm;
    QString m_failiNimi;
};

} // namespace zq::payments
