/*
 * Extends the trial balance window with a grid of currency rows between the accounts and the
 * journal entries. SetData accepts the currency module alone and feeds the new grid after the base
 * has taken the module. Model resets then trigger the column set-up of both lower grids.
 */
#include "finance/statements_ui/fmkaibmikval.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements_ui/report_grid.h"

#include <QSplitter>
#include <QTableView>

using zq::util::_;

namespace zq::statements {

TfmKaibmikVal::TfmKaibmikVal(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmKaibmik(services, owner, kanne) {
    setObjectName(QStringLiteral("fmKaibmikVal"));
    grValRead = makeReportGrid(splTabelid, QStringLiteral("grValRead"), m_valModel);
    splTabelid->insertWidget(1, grValRead);
    // Every entry row has the selected currency: its column says nothing.
    connect(grRead->model(), &QAbstractItemModel::modelReset, this, [this] { hideCurrencyColumn(); });
    // makeReportGrid has filled m_valModel by now. The static_cast in the handler relies on
    // SetData having refused modules of another type.
    connect(m_valModel, &QAbstractItemModel::modelReset, this, [this] {
        // The labels come with the data module's fields; here only the order.
        if (TdmKaibmik* d = data())
            showGridColumns(*grValRead, *static_cast<TdmKaibmikVal*>(d)->quKaibmikVal,
                            currencyLineGridColumns());
    });
}

TfmKaibmikVal::~TfmKaibmikVal() = default;

void TfmKaibmikVal::SetData(TdmKaibmik* data) {
    auto* val = dynamic_cast<TdmKaibmikVal*>(data);
    // Checked before the base takes ownership, so a refused module stays with the caller and the
    // window keeps what it had.
    if (data && !val)
        throw zq::util::EZQError(QStringLiteral("TfmKaibmikVal: andmemoodul ei ole valuutade käibeandmik"));
    TfmKaibmik::SetData(data);
    m_valModel->setDataSet(val ? val->quKaibmikVal : nullptr);
}

void TfmKaibmikVal::hideCurrencyColumn() {
    auto* model = qobject_cast<zq::db::DataSetModel*>(grRead->model());
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c)
        if (const zq::db::Field* f = model->fieldAt(c))
            grRead->setColumnHidden(c,
                                    f->fieldName() == QLatin1String("VAL_KOOD") || grRead->isColumnHidden(c));
}

QTableView* TfmKaibmikVal::GetExtraExportGrid(QString& caption) {
    caption = _("Valuutaread");
    return grValRead;
}

zq::ui::TfmBaasQReport* TfmKaibmikVal::CreateReport() {
    return createPrint(true);
}

bool TfmKaibmikVal::ExportPDF(const QString& fileName, bool forMail) {
    // A summary print by currency switches off the currency query's controls, not the account
    // query's, so they are switched on here whether or not the PDF was written.
    const bool written = TfmKaibmik::ExportPDF(fileName, forMail);
    auto* val = dynamic_cast<TdmKaibmikVal*>(data());
    if (val && val->quKaibmikVal->controlsDisabled())
        val->quKaibmikVal->enableControls();
    return written;
}

} // namespace zq::statements
