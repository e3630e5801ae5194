#pragma once

#include <optional>

class QWidget;

namespace zq::db {
class DataSource;
class Transaction;
} // namespace zq::db

namespace zq::maindata {
class TdmMainData;
}

namespace zq::ui {

struct TWindowServices;

// The program's main window as the screen-form editors see it: after a
// description was written to a database, the window rebuilds what it made
// from the transaction types and their forms (the finance program its
// template entries "Tüüplausendid").
class TScreenFormsListener {
public:
    virtual ~TScreenFormsListener();
    virtual void screenFormsChanged() = 0;
};

// The chooser of the row a "Salvesta nimega" overwrites ("Vali
// ekraanivorm", modal, over the data source and transaction of the target
// database, for the document class; it may add a new empty row): the chosen
// VORM_ID, or nothing when the user did not choose.
class TScreenFormChooser {
public:
    virtual ~TScreenFormChooser();
    virtual std::optional<int> ChooseScreenForm(QWidget* owner, zq::db::DataSource& source,
                                                zq::db::Transaction& tr, int dokKlass) = 0;
};

// The chooser as the programs show it (chooseScreenForm, fmvaliaru.h) over
// their window services; without them nothing is chosen.
class TWindowScreenFormChooser final : public TScreenFormChooser {
public:
    explicit TWindowScreenFormChooser(TWindowServices* services)
        : m_services(services) {}
    std::optional<int> ChooseScreenForm(QWidget* owner, zq::db::DataSource& source, zq::db::Transaction& tr,
                                        int dokKlass) override;

private:
    TWindowServices* m_services;
};

// What the screen-form editors use of the program; all of it outlives them.
struct TFormDescEditorServices {
    // The screen-form queries of both databases, the open company and the
    // user's administrator flag.
    zq::maindata::TdmMainData* dmMainData = nullptr;
    // Told after every successful database save (may be null).
    TScreenFormsListener* mainWindow = nullptr;
    // The chooser of "Salvesta nimega" (null: the program has none, and
    // such a save is refused).
    TScreenFormChooser* screenFormChooser = nullptr;
};

} // namespace zq::ui
