#pragma once

#include "ui/framework/fmdokformdesc1.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/framework/formdesc_ldok.h"

class QCheckBox;

namespace zq::ui {

class TDokFormDescTPCommands;

// The screen-form editor of stock documents ("Laodokumendi
// vormikirjeldus"), with row tables and the document's five switches; an
// MDI child freed when closed.
class TfmLDokFormDesc : public TScreenFormStores<TfmDokFormDesc1> {
    Q_OBJECT
public:
    TfmLDokFormDesc(TFormDescEditorServices& services, QWidget* owner);

    void ReadHead() override;
    void ShowHead() override;
    // The built-in stock content of the given document kind.
    void ResetToDefaultsFor(int kind);
    void BuildSelectSql(QStringList& lines, int id, int historyId) override;
    int GetDocClass() override { return int(TDokKlass::Stock); }

    LDokForm& Form();

protected:
    QCheckBox* cbMuudabLadu = nullptr;
    QCheckBox* cbMuudabBronni = nullptr;
    QCheckBox* cbTahabLaekumist = nullptr;
    QCheckBox* cbTahabTasumist = nullptr;
    QCheckBox* cbYmarda = nullptr;

    std::unique_ptr<TDocFormDesc> CreateDescription() override;
};

// The same with the menu "&Dokument" ("Laodokument").
class TfmLDokFormDescTP : public TfmLDokFormDesc {
    Q_OBJECT
public:
    TfmLDokFormDescTP(TFormDescEditorServices& services, QWidget* owner);
    TDokFormDescTPCommands* Commands() const { return m_commands; }

private:
    TDokFormDescTPCommands* m_commands = nullptr;
};

} // namespace zq::ui
