/*
 * Runs the printing of item labels, price lists and partner special prices through stored print
 * forms. Each entry point creates its own data module, opens its head, gives up with false when
 * that fails and otherwise hands the module to PrintThroughForm. That common run settles the form
 * and the output mode, opens the rows through a callback and binds the loaded report. The form and
 * hide-zeros choices travel by reference in LabelFormChoice, so the caller sees what the user
 * picked. The module is shared because a preview may still use it after the call returns.
 */
#include "posting/print/artprnjobprint.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/print/fmartprnjobprinterdata.h"
#include "posting/print/fmhkiriprinterdata.h"
#include "posting/print/fmparterihindprinterdata.h"
#include "ui/report/datasetsource.h"
#include "ui/report/report.h"

using zq::util::_;
using zq::util::getUserDialogs;

namespace zq::posting::print {

namespace {

// Puts the remembered form first in its list, so that the choice opens on it.
void preselect(TfmVormiValikPrinterData& data, const LabelFormChoice& remembered) {
    if (remembered.formId <= 0)
        return;
    zq::db::QueryDataSet& list = remembered.central ? data.quTrykiVormKesk() : data.quTrykiVormFirma();
    if (list.isActive())
        list.locate(QStringLiteral("VORM_ID"), remembered.formId);
}

} // namespace

bool PrintThroughForm(const ArtPrnJobPrintServices& s, std::shared_ptr<TfmVormiValikPrinterData> data,
                      LabelFormChoice& remembered, int option, const QString& askCaption, bool offerHideZeros,
                      const std::function<void(bool hideZeros)>& openRows) {
    bool preferKesk = false;
    const int count = data->CountTrykiVormid();
    if (count == 0) {
        getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                     _("Ühtegi trükivormi ei ole kirjeldatud"), QString());
        data->Done();
        return false;
    }
    if (count > 1) {
        LabelFormPick pick;
        pick.choice = remembered;
        // Only an explicit Print starts with preview off: option 0 (Ask) and 2 (Preview) both give
        // true.
        pick.preview = option != int(LabelPrintOption::Print);
        pick.offerHideZeros = offerHideZeros;
        preselect(*data, remembered);
        // Having no window counts as Cancel: remembered keeps its old values and the rows are
        // never opened.
        if (!s.aken || !s.aken->chooseForm(*data, pick)) {
            data->Done();
            return false;
        }
        remembered.central = pick.choice.central;
        remembered.formId = pick.choice.formId;
        if (offerHideZeros)
            remembered.hideZeros = pick.choice.hideZeros;
        preferKesk = pick.choice.central;
        // The chosen row becomes the current one of its list.
        zq::db::QueryDataSet& list = preferKesk ? data->quTrykiVormKesk() : data->quTrykiVormFirma();
        // GetTrykiVormStream below gets only the central flag and no form id, so this position is
        // what tells it which form was picked.
        list.locate(QStringLiteral("VORM_ID"), pick.choice.formId);
        // The pick overrides the caller's option, so a call with Print can still end in a preview,
        // and the yes/no question below is not asked.
        option = pick.preview ? int(LabelPrintOption::Preview) : int(LabelPrintOption::Print);
    } else if (option == int(LabelPrintOption::Ask)) {
        zq::util::DialogQuestion q;
        q.text = _("Kas soovite eelvaadet ka?");
        q.caption = askCaption;
        q.buttons = zq::util::DialogButtons::YesNo;
        option = getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes ? int(LabelPrintOption::Preview)
                                                                        : int(LabelPrintOption::Print);
    }
    // Runs only now because the hide-zeros answer may come from the form choice above. Where the
    // box is not offered the callback gets false, even if remembered.hideZeros is true.
    openRows(offerHideZeros && remembered.hideZeros);
    bool done = false;
    if (const std::optional<QByteArray> stream = data->GetTrykiVormStream(preferKesk)) {
        zq::printforms::PrintForm form = s.readForm ? s.readForm(*stream) : readStoredPrintForm(*stream);
        // Shared ownership lets the preview window hold the report after this function's own
        // pointer is gone.
        std::shared_ptr<zq::report::Report> report(std::move(form.report));
        data->bindReport(*report);
        if (!form.masterDataSet.isEmpty())
            report->setDataSource(data->source(form.masterDataSet));
        data->AfterReportLoaded(*report);
        if (option == int(LabelPrintOption::Print)) {
            if (!s.aken)
                throw zq::util::EZQError(_("Printimine pole selles programmis võimalik"));
            s.aken->printReport(*report);
        } else if (option == int(LabelPrintOption::Preview)) {
            // The preview keeps the data while it is shown.
            if (s.aken)
                s.aken->showPreview(report, data);
            return true;
        } else {
            // With a single form an option outside 0 to 2, say 7, ends here; with several forms
            // the pick has already replaced it.
            throw zq::util::EZQError(_("Ootamatu iPrintOpt"));
        }
        done = true;
    }
    data->Done();
    return done;
}

bool PrintArtPrnJob(const ArtPrnJobPrintServices& s, LabelFormChoice& remembered, int option, int jobId,
                    int hkId, int lDokHeadId) {
    auto data = std::make_shared<TfmArtPrnJobPrinterData>(s.mainData);
    data->ArtPrnJobId = jobId;
    data->LDokHeadId = lDokHeadId;
    if (!data->OpenData(hkId))
        return false;
    // The raw pointer stays valid in the callback, since data lives until this function returns
    // and PrintThroughForm calls openRows before that.
    TfmArtPrnJobPrinterData* rows = data.get();
    return PrintThroughForm(s, data, remembered, option, _("Artiklite väljatrükk"), hkId > 0,
                            [rows](bool hideZeros) {
                                rows->PeidaNullid = hideZeros;
                                rows->OpenRead();
                            });
}

bool PrintHinnakiri(const ArtPrnJobPrintServices& s, bool& peidaTyhjad, int hkId) {
    auto data = std::make_shared<TfmHKiriPrinterData>(s.mainData);
    if (!data->OpenData(hkId))
        return false;
    // Starts with form id 0, so preselect does nothing; only the hide-zeros flag is carried in and
    // back out.
    LabelFormChoice choice;
    choice.hideZeros = peidaTyhjad;
    TfmHKiriPrinterData* rows = data.get();
    const bool done = PrintThroughForm(s, data, choice, int(LabelPrintOption::Ask),
                                       _("Hinnakirja väljatrükk"), true, [rows](bool hideZeros) {
                                           rows->PeidaNullid = hideZeros;
                                           rows->OpenRead();
                                       });
    // After Cancel this writes back the value that came in; an exception skips it and leaves the
    // caller's flag as it was.
    peidaTyhjad = choice.hideZeros;
    return done;
}

bool PrintPartEriHinnad(const ArtPrnJobPrintServices& s, int partId) {
    auto data = std::make_shared<TfmPartEriHindPrinterData>(s.mainData);
    if (!data->OpenData(partId))
        return false;
    LabelFormChoice choice;
    return PrintThroughForm(s, data, choice, int(LabelPrintOption::Ask), _("Hinnakirja väljatrükk"), false,
                            [](bool) {});
}

} // namespace zq::posting::print
