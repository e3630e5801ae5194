#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zq::ui {
class TSaveCompList;
struct TWindowServices;
} // namespace zq::ui

namespace zq::autopost {

// "Masskonteerimise ja arvutuse seaded": what a mass-posting run over the
// documents of a search list does. The three options are kept in the
// caller's section of the search-values ini file (none with an empty
// section); "Alusta esimesest dokumendist" is never kept.
class TfmKysiKonteeringArvutus : public QDialog {
    Q_OBJECT
public:
    TfmKysiKonteeringArvutus(zq::ui::TWindowServices& services, QWidget* owner, const QString& subTitle,
                             const QString& sectionName);
    ~TfmKysiKonteeringArvutus() override;

    // Recalculation posts again: it ticks and locks the re-post option.
    void SyncOptions();
    const QString& GetSectionName() const { return m_sectionName; }
    QString GetIniFileName() const;

    void cbKonteeriKonteerimataClick() { SyncOptions(); }
    void cbVarasemKonteeringClick() { SyncOptions(); }
    void cbArvutaYleClick();
    void BitBtn1Click();

    // The options as they stand ("Konteeri konteerimata", "Konteeri varem
    // konteeritud üle", "Teosta ülearvutused", "Alusta esimesest dokumendist").
    bool konteeriKonteerimata() const;
    bool varasemKonteering() const;
    bool arvutaYle() const;
    bool alustaEsimesest() const;
    // A caller that has documents still to be posted ticks the first option.
    void setKonteeriKonteerimata(bool on);
    // A run over one document has no first one to start from: the option is
    // cleared and locked.
    void lockAlustaEsimesest();

private:
    zq::ui::TWindowServices& m_services;
    QString m_sectionName;
    QLabel* lbSubTitle = nullptr;
    QCheckBox* cbKonteeriKonteerimata = nullptr;
    QCheckBox* cbVarasemKonteering = nullptr;
    QCheckBox* cbArvutaYle = nullptr;
    QCheckBox* cbEsimesest = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    std::unique_ptr<zq::ui::TSaveCompList> m_options;
};

} // namespace zq::autopost
