#pragma once

#include "ui/attachments/fmmanusdok.h"

class QPushButton;

namespace zq::ui {

// The window of one attached document on the entry side: its links grid
// shows the entries, contracts and projects it is linked to (deleted entries
// left out), and from it an entry is started with the document linked ("Algata
// kanne", "Algata kanne + ava failid") or an existing entry linked ("Seo
// kanne"). Without the program's actions those buttons are hidden.
class TfmManusDokKanne : public TfmManusDok {
    Q_OBJECT
public:
    TfmManusDokKanne(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok, int docId,
                     TAttdProgramActions* program = nullptr);

    void btUusClick() { startKanne(false); }
    void btAlgataDokAvaFiledClick() { startKanne(true); }
    void btLisaLDokClick();
    void UpdateButtons() override;

private:
    // The document's e-invoice is processed instead when it came from the
    // e-invoice import.
    void startKanne(bool openFiles);

    QPushButton* btLisaLDok = nullptr;
    QPushButton* btUus = nullptr;
    QPushButton* btAlgataDokAvaFiled = nullptr;
};

} // namespace zq::ui
