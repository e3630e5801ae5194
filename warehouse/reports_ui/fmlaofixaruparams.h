#pragma once

#include "warehouse/reports/laofixaru.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class TSaveCompList;
}

namespace zq::warehouse {

class TDateNormalizer;

// A pick of the warehouse look-up broker: the key and the name of what was
// chosen for a kind (8 own warehouse, 10 item group, 11 item subgroup within
// the group given, 14 partner, 56 stock transaction type, 80 document
// type), or nothing when cancelled or when the program has no list for it.
using TLaoAruPick =
    std::function<std::optional<std::pair<QString, QString>>(int kind, const QString& text, int groupFilter)>;

// What the fixed warehouse reports' parameter dialogs share: the form, the
// "&OK" and "&Cancel" buttons, the remembered values in their section of the
// ini file the preferences choose, dates through the program's normaliser
// and the look-up buttons.
class TLaoAruParamsDialog : public QDialog {
    Q_OBJECT
public:
    // dates: the program's date completion (null: dates as typed).
    TLaoAruParamsDialog(QWidget* owner, const QString& section, std::function<QString()> iniFileName,
                        const TDateNormalizer* dates = nullptr);
    ~TLaoAruParamsDialog() override;

    TLaoAruPick Pick;

    void btOkClick();

protected:
    // Reads the controls; raises the conversion error of a bad text.
    virtual void CollectParams() = 0;
    zq::db::TEditBtn* dateEdit(const char* name);
    // An edit whose button picks a value of the kind; typing clears its hint.
    zq::db::TEditBtn* lookupEdit(const char* name, int kind, std::function<int()> groupFilter = {});
    QCheckBox* checkBox(const char* name, const QString& caption);
    // "" gives the null date; other text is normalised and must be a date.
    QDate readDate(QLineEdit* edit) const;
    // After the controls are made and registered.
    void loadSaved();

    QFormLayout* m_form = nullptr;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;

private:
    QString m_section;
    std::function<QString()> m_iniFileName;
    const TDateNormalizer* m_dates;
};

// "Artiklite min.koguste aruande parameetrid".
class TfmArtMinKogAruParams : public TLaoAruParamsDialog {
    Q_OBJECT
public:
    TfmArtMinKogAruParams(QWidget* owner, std::function<QString()> iniFileName,
                          const TDateNormalizer* dates = nullptr);
    // The values the report reads after "&OK".
    TArtMinKogusParams Params;
    void cbNaitaLadudeKaupaClick();

protected:
    void CollectParams() override;

private:
    zq::db::TEditBtn* edKuupaev = nullptr;
    QLineEdit* edArtKood = nullptr;
    zq::db::TEditBtn* edOmaLadu = nullptr;
    zq::db::TEditBtn* edArtGrupp = nullptr;
    zq::db::TEditBtn* edArtAllGrupp = nullptr;
    zq::db::TEditBtn* edHankija = nullptr;
    QCheckBox* cbNaitaLadudeKaupa = nullptr;
    QCheckBox* cbNaitaArtikliKoikLaod = nullptr;
    QCheckBox* cbHankijaKaupa = nullptr;
};

// "Pakendiliikide koguste aruanne".
class TfmPakKogusAruParams : public TLaoAruParamsDialog {
    Q_OBJECT
public:
    TfmPakKogusAruParams(QWidget* owner, std::function<QString()> iniFileName,
                         const TDateNormalizer* dates = nullptr);
    TPakKogusParams Params;
    void edOmaLaduChange();

protected:
    void CollectParams() override;

private:
    zq::db::TEditBtn* edKuupaev = nullptr;
    zq::db::TEditBtn* edKuupaevKuni = nullptr;
    zq::db::TEditBtn* edOmaLadu = nullptr;
    QCheckBox* cbArvestaSiseKaivet = nullptr;
    QCheckBox* cbNaitaDetaile = nullptr;
    QCheckBox* cbArtiklidEraldi = nullptr;
    QCheckBox* cbAinultSiseriiklikKaive = nullptr;
    zq::db::TEditBtn* edDokTyypFilt = nullptr;
    zq::db::TEditBtn* edTehLiikFilt = nullptr;
    QGroupBox* rgrGrupeeriPer = nullptr;
    QRadioButton* m_grupeeri[3] = {};
};

// "Müügiarvete koond (üldkulud)".
class TfmYldKuludAruParams : public TLaoAruParamsDialog {
    Q_OBJECT
public:
    // currencies: code and name of the presentation currencies; baseCurrency
    // the company's on today's date.
    TfmYldKuludAruParams(QWidget* owner, std::function<QString()> iniFileName,
                         const QList<std::pair<QString, QString>>& currencies, const QString& baseCurrency,
                         const TDateNormalizer* dates = nullptr);
    TYldKuludParams Params;
    QString GetEsitusValuuta() const;

protected:
    void CollectParams() override;

private:
    zq::db::TEditBtn* edKuupaev = nullptr;
    zq::db::TEditBtn* edKuupaevKuni = nullptr;
    zq::db::TEditBtn* edOmaLadu = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QString m_esitusVal;
};

// "Päringu parameetrid": one till, or none for all. Nothing is remembered.
class TfmArtKassastPuuduParam : public QDialog {
    Q_OBJECT
public:
    // tills: code and "code  shop" of the tills' list.
    TfmArtKassastPuuduParam(QWidget* owner, const QList<std::pair<QString, QString>>& tills);
    QString KassaApKood;
    void btOkClick();

private:
    QComboBox* DBLookupComboBox1 = nullptr;
};

} // namespace zq::warehouse
