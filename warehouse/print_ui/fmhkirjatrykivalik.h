#pragma once

#include "posting/print/artprnjobprint.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zq::posting::print {
class TfmVormiValikPrinterData;
struct LabelFormPick;
} // namespace zq::posting::print

namespace zq::db {
class DataSet;
class DataSetModel;
} // namespace zq::db

namespace zq::warehouse::print {

// "Hinnakirja trükivormi valik": the print forms of the central database
// ("&Üldine") and of the company ("&Firma") side by side, with the preview
// and hide-empty-rows choices. The grids run over the print data module's
// form lists, so the chosen row is the lists' current one.
class TfmHKirjaTrykiValik : public QDialog {
    Q_OBJECT
public:
    // preferYldine: a remembered form is a central one; vormId: the
    // remembered form (0 for none); printerSetup: the report printer
    // dialog's setup (unset: no "Printer" button).
    TfmHKirjaTrykiValik(QWidget* owner, bool preferYldine, int vormId, std::function<void()> printerSetup,
                        zq::db::DataSet& firma, zq::db::DataSet& kesk);
    ~TfmHKirjaTrykiValik() override;

    // After OK: the central list was chosen, and the chosen form.
    bool YldineValitud = false;
    int VormId = 0;
    bool Eelvaade() const;
    bool PeidaTyhjad() const;
    void SetEelvaade(bool on);
    void SetPeidaTyhjad(bool on, bool visible);

    // Records the choice and closes with OK; an empty active list says
    // "Valik on tühi" and stays open.
    void TakeChoice();

private:
    QTableView* grid(const char* name, zq::db::DataSet& list, zq::db::DataSetModel*& model);
    zq::db::DataSet& m_firma;
    zq::db::DataSet& m_kesk;
    QTabWidget* pcVormid = nullptr;
    QCheckBox* cbEelvaade = nullptr;
    QCheckBox* cbPeidaTyhjad = nullptr;
    QPushButton* btPrinter = nullptr;
    zq::db::DataSetModel* m_firmaModel = nullptr;
    zq::db::DataSetModel* m_keskModel = nullptr;
};

// The choice among several forms of a print run (the pick's preview and
// hide-zero choices in and out); false on Cancel.
bool ChooseTrykiVorm(QWidget* owner, posting::print::TfmVormiValikPrinterData& data,
                     posting::print::LabelFormPick& pick);

// Label and price-list printing over a window: the printer dialog, the
// preview and the choice among several forms, each over the owner.
class TOwnerArtPrnJobAken final : public posting::print::TArtPrnJobAken {
public:
    explicit TOwnerArtPrnJobAken(QWidget* owner)
        : m_owner(owner) {}
    void printReport(zq::report::Report& report) override;
    void showPreview(std::shared_ptr<zq::report::Report> report,
                     std::shared_ptr<printdata::TfmBaasPrinterData> data) override;
    bool chooseForm(posting::print::TfmVormiValikPrinterData& data,
                    posting::print::LabelFormPick& pick) override;

private:
    QWidget* m_owner;
};

} // namespace zq::warehouse::print
