#pragma once

#include "ledger/journal/kanne.h"
#include "ui/framework/fmlihtvalikulist.h"

class QCheckBox;

namespace zq::db {
class QueryDataSet;
}

namespace zq::stockdocs {

// "Vali partii": the batch chooser over the engine's batch finder. The
// rows are the item's batches with their remaining stock; "&Ainult
// laojäägiga" (shown when the engine asks for it) hides the batches
// without stock. After OK the engine reads the batch from the finder's
// current row.
class TfmPartiiValik : public zq::ui::TfmLihtValikuList {
    Q_OBJECT
public:
    TfmPartiiValik(zq::ui::TWindowServices& services, QWidget* owner, const QString& detailCaption,
                   zq::db::DataSet* detailDataSet, const QString& saveSection, bool doLocate,
                   const QString& locateValue, const QString& nameField, const QString& keyField,
                   const QString& caption, zq::db::DataSet* dataSet);

    // Shows the box for batches with stock, ticked as the finder is
    // filtered.
    void ShowAinultJaagiga(bool visible);
    // The box clicked: the finder's filter follows it and the cursor stays
    // on the same batch where it is still shown.
    void cbAinultJaagigaClick();

    // The engine's question (TKanneBatchPicker::ChooseBatch) answered with this
    // window, modally: true when OK was pressed.
    static bool Choose(zq::ui::TWindowServices& services, QWidget* owner, zq::db::QueryDataSet& finder,
                       const zq::journal::TdmKanne::TBatchChoice& choice);

private:
    QCheckBox* cbAinultJaagiga = nullptr;
};

} // namespace zq::stockdocs
