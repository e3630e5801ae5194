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
};

// Reads the preferences from the ini file each time, with the window's
// defaults: ".:/-," for the separators, unchecked for the boxes. A box is
// checked when its text is "true" (any case) or a non-zero number.
class TZQIniPreferences : public TZQPreferences {
public:
    // Empty: the program-wide ini file (GetMainIniFileName()).
    explicit TZQIniPreferences(QString iniFileName = {});
    QString DateSeparators() const override;
    bool AadrJupitamineKohustuslik() const override;
    bool AadrAnalyysiJupitaKohe() const override;
    bool AadrAnalyysiJupitaKoheEE() const override;
    bool InteraktPartAK() const override;

private:
    QString FileName() const;
    QString Read(const QString& key, const QString& def) const;
    bool Checked(const QString& key) const;
    QString m_iniFileName;
};

} // namespace zq::ledger
