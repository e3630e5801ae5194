#pragma once

#include <QString>

namespace zq::ledger {

// The preferences the finance main data module reads. The preferences window
// keeps them in section "PREFERENCES" of the program-wide ini file under the
// names of its controls; a program may install its own source (the open
// window) with TdmZQMainData::setPreferences.
class TZQPreferences {
public:
    virtual ~TZQPreferences() = default;
    // "Lubatud kuupäevaeraldajad:" (edDateSep).
    virtual QString DateSeparators() const = 0;
    // "Partneri aadressiosade eraldamine kohustuslik" (cbAadrJupitamineKohustuslik).
    virtual bool AadrJupitamineKohustuslik() const = 0;
    // "Automaatne aadressiotsing: kõik partnerid / kõik riigid" (cbAadrAnalyysiJupitaKohe).
    virtual bool AadrAnalyysiJupitaKohe() const = 0;
    // "Automaatne Maa-ameti aadressiotsing Eesti partnerile" (cbAadrAnalyysiJupitaKoheEE).
    virtual bool AadrAnalyysiJupitaKoheEE() const = 0;
    // "Partneri lisamisel interaktiivne allkonto otsing" (cbInteraktPartAK).
    virtual bool InteraktPartAK() const { return false; }

    // What the journal desktop reads; a source that does not keep them
    // answers the window's defaults.
    // "Moodusta automaatselt selgitus" (cbAutoSelgitus), checked by default.
    virtual bool AutoSelgitus() const { return true; }
    // "Alusta selgitust lõpust" (cbSelgitusLopust), checked by default.
    virtual bool SelgitusLopust() const { return true; }
    // "Kande tasakaalusumma valel pool." (cbTasakaalValesti).
    virtual bool TasakaalValesti() const { return false; }
    // "Hoiatuse päevade arv:" (edPaevi, "365" by default): 0 when the text
    // is empty, not a number or negative.
    virtual int HoiatusePaevi() const { return 365; }
    // "Partnerinime korduste arv (Pvv):" (edPvvPartnNimiKordus): how many
    // confirmations a learnt payer name needs before it is used unasked; 3
    // when the text is empty, not a number or not positive.
    virtual int PvvPartnNimiKordus() const { return 3; }
    // Commit after each saved or deleted row: 1 manual entries ("KPAP"),
    // 2 stock documents ("LdPAP"), 3 cash documents ("RdPAP"); any other
    // kind never.
    virtual bool CommitAfterEachRow(int kind) const {
        (void)kind;
        return false;
    }
    // The report memory ("Aruandetingimuste salvestamine"): the state of a
    // report's box, named as the preferences window names it: whether a
    // report's conditions are remembered ("cbPaevaraamat", "cbKaibeandmik"
    // ...), kept apart from the shared set ("cbPaevaraamatEraldi" ...), kept
    // per company ("cbAruFirmaEraldi"), and the designed statements'
    // conditions ("cbSalvKujAru"). A source that does not keep them answers
    // the window's defaults (ReportPreferenceDefault).
    virtual bool ReportPreference(const QString& control) const { return ReportPreferenceDefault(control); }
    // Every report box is checked by default but "cbLaoAruandedEraldi" and
    // "cbSaldoTeatisteOtsing".
    static bool ReportPreferenceDefault(const QString& control);
    // Any other check box of the preferences window by its key; a source
    // that does not keep it answers def (the window's default).
    virtual bool CheckedPreference(const QString& key, bool def) const {
        (void)key;
        return def;
    }
    // Any text field of the preferences window by its key ("edProbViiviseMaar",
    // "edMurdepunktid" ...); a source that does not keep it answers def.
    virtual QString TextPreference(const QString& key, const QString& def) const {
        (void)key;
        return def;
    }
};

// The preferences window's box of "commit after each row" for the kind of
// CommitAfterEachRow; empty for a kind that never commits so.
QString CommitAfterEachRowKey(int kind);

// Reads the preferences from the ini file each time, with the window's
// defaults: ".:/-," for the separators, "365" warning days, checked for the
// two explanation boxes and unchecked for the others. A box is checked when
// its text is "true" (any case) or a non-zero number; an empty text is
// unchecked.
class TZQIniPreferences : public TZQPreferences {
public:
    // Empty: the program-wide ini file (GetMainIniFileName()).
    explicit TZQIniPreferences(QString iniFileName = {});
    QString DateSeparators() const override;
    bool AadrJupitamineKohustuslik() const override;
    bool AadrAnalyysiJupitaKohe() const override;
    bool AadrAnalyysiJupitaKoheEE() const override;
    bool InteraktPartAK() const override;
    bool AutoSelgitus() const override;
    bool SelgitusLopust() const override;
    bool TasakaalValesti() const override;
    int HoiatusePaevi() const override;
    int PvvPartnNimiKordus() const override;
    bool CommitAfterEachRow(int kind) const override;
    bool ReportPreference(const QString& control) const override;
    bool CheckedPreference(const QString& key, bool def) const override { return Checked(key, def); }
    QString TextPreference(const QString& key, const QString& def) const override { return Read(key, def); }

private:
    QString FileName() const;
    QString Read(const QString& key, const QString& def) const;
    // def: the box's state when the key is missing.
    bool Checked(const QString& key, bool def = false) const;
    QString m_iniFileName;
};

} // namespace zq::ledger
