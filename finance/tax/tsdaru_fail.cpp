// The save step of the declaration: the choice of parts, the file name and
// the file, the tax board's "tsd_vorm" XML or the earlier text file.
#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "finance/tax/tsdaru.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/firteenusereg.h"
#include "ui/framework/xml_values.h"

#include <libxml/tree.h>

#include <QDate>

#include <algorithm>
#include <memory>
#include <span>

namespace zq::tax {

using zq::util::_;

namespace {

// Deleter for the document that xmlDokument holds in a unique_ptr. xmlFreeDoc releases the
// document with the nodes linked into it, so the xmlNode pointers passed between the helpers below
// are borrowed and must not be freed on their own.
struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Adds an element with text. xmlNewTextChild escapes characters such as the ampersand, which
// xmlNewChild would read as the start of an entity, so names of persons and partners can be passed
// as they are. libxml copies the text, so the local UTF-8 buffer may end with the call.
xmlNode* child(xmlNode* parent, const char* name, const QString& text = {}) {
    const QByteArray utf8 = text.toUtf8();
    return xmlNewTextChild(parent, nullptr, BAD_CAST name, BAD_CAST utf8.constData());
}

xmlNode* element(xmlNode* parent, const char* name) {
    return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
}

QString amount(const zq::Decimal& value) {
    return zq::ui::DecimalToXmlStr(value, 2, false);
}

void optAmount(xmlNode* parent, const char* name, const OptDecimal& value) {
    if (value)
        child(parent, name, amount(*value));
}

// Unset and zero count alike; a negative amount, such as a correction, counts as present.
bool nonZero(const OptDecimal& v) {
    return v && !v->isZero();
}

// The value elements of annexes 4 to 7 table I, in the order of the file.
struct ValueElement {
    // Both the key into lisaVaartused and the number in the element name: 4010 with the suffix
    // "KiKulu" becomes c4010_KiKulu.
    int kood;
    const char* suffix;
};

// The value elements of the form used since 2015.
const ValueElement kLisa4[] = {
    {4000, "ElKulu"}, {4010, "KiKulu"}, {4020, "LaKulu"},   {4030, "Is"},       {4040, "Ts"},
    {4050, "Mv"},     {4060, "SoLaen"}, {4061, "TuruIntr"}, {4062, "LaenIntr"}, {4070, "AllaTh"},
    {4071, "Th"},     {4072, "Rh"},     {4080, "OoTulu"},   {4081, "OoTh"},     {4082, "ORh"},
    {4083, "Op"},     {4090, "YleTh"},  {4091, "Rh"},       {4092, "Th"},       {4100, "LoobuRn"},
    {4110, "KoKulu"}, {4120, "TeKulu"}, {4130, "MEs"},      {4140, "EsSumma"},  {4150, "EiTm"},
    {4160, "EiSm"},   {4170, "TmEj"},   {4180, "Sm"},       {4181, "SmEs"}};

const ValueElement kLisa5[] = {
    {5000, "Ki"},        {5010, "IKiKuu"},      {5020, "IKiAasta"}, {5030, "IIsmv"},  {5040, "IKasSumma"},
    {5050, "10Prots"},   {5060, "IMs"},         {5070, "ITm"},      {5080, "ITasTm"}, {5090, "ITagTm"},
    {5100, "KyKuluKuu"}, {5110, "KyKuluAasta"}, {5120, "KyIsmv"},   {5130, "KyTm"},   {5140, "KyTasTm"},
    {5150, "KyTagTm"},   {5160, "TasTmEj"},     {5170, "TagTmEj"},  {5180, "MaKi"},   {5190, "TmEj"}};

const ValueElement kLisa6[] = {{6000, "TVahe"},    {6010, "Trsr"},    {6011, "ETrsr"},  {6020, "Intr"},
                               {6030, "Kvara"},    {6040, "Kkt"},     {6050, "Pistis"}, {6060, "Lm"},
                               {6070, "PdokVm"},   {6080, "KvmMuu"},  {6090, "Vpk"},    {6100, "Osk"},
                               {6110, "Kahj"},     {6120, "Laen"},    {6130, "KrKah"},  {6140, "MsVhnd"},
                               {6150, "SumKokku"}, {6160, "Tasutav"}, {6170, "Tagast"}};

const ValueElement kLisa7T1[] = {
    {7008, "DivKokku"},         {7009, "DivMadal"},       {7010, "VmMaksust"},
    {7012, "VmKeSum"},          {7014, "Lahkumismaks"},   {7016, "Cfc"},
    {7020, "OmakapSmEnne2015"}, {7030, "OmakapSm"},       {7040, "OmakapSmKokku"},
    {7050, "OmakapSmKorrig"},   {7060, "OmakapVm"},       {7070, "OmakapValjamaksmata"},
    {7080, "VmYleSmMaksust"},   {7180, "VrVahendus"},     {7290, "MvVm"},
    {7300, "MvVmKorrig"},       {7310, "MvVmDiv"},        {7311, "MvVmMmDiv"},
    {7320, "MvVmOmakap"},       {7330, "MvVmKasutamata"}, {7331, "MvMmDivKasutamata"}};

// The fields of the file as the form of the declaration's period has them:
// the lists of the form of 2015 less the fields a later form dropped, and table I
// of annex 7 with the fields it added. A period is written in the layout of
// its time, the latest layout whose first period it is not before.
struct TsdLayout {
    QDate from;
    bool osaliseTooajaMaar; // annex 1 carries the part-time rate
    // Codes skipped in the value lists even when lisaVaartused has an amount for them. The spans
    // do not own their elements, so they must point to arrays that live as long as the layouts do.
    std::span<const int> leftOut;
    std::span<const ValueElement> lisa7T1Added;
};

// The form in force from January 2025 has no field 4020 in annex 4, none
// for the part-time rate in annex 1 and none for 7009 and 7010 in table I of
// annex 7; it has the fields 7301 and 7302 of the dividends received, which
// the computation gives from 2019.
const int kLeftOut2025[] = {4020, 7009, 7010};
const ValueElement kLisa7T1Added2025[] = {{7301, "MvMmDivAlgus"}, {7302, "MvMmDivYa"}};

// Keep the rows in ascending order of the first period: layoutOf takes the last row that matches,
// not the nearest one.
const TsdLayout kLayouts[] = {
    {QDate(2015, 1, 1), true, {}, {}},
    {QDate(2025, 1, 1), false, kLeftOut2025, kLisa7T1Added2025},
};

// Compares the first day of the period with the start of each layout. December 2024 gives
// 2024-12-01, which is before 2025-01-01, so the form of 2015 stays; January 2025 takes the second
// row. A period before 2015 also gets the first row, so the result is never missing.
const TsdLayout& layoutOf(int aasta, int kuu) {
    const QDate period(aasta, kuu, 1);
    const TsdLayout* found = &kLayouts[0];
    for (const TsdLayout& l : kLayouts)
        if (period >= l.from)
            found = &l;
    return *found;
}

// Writes one person element per run of equal personal codes, with that person's payouts inside it.
// The rows must therefore come sorted by Kood, as ArvutaLisa1 leaves them; otherwise a person
// would appear several times. Rows of different sub-accounts with the same code fall under one
// person.
void writeLisa1(xmlNode* root, const std::vector<TsdLisa1Rida>& rows, const TsdLayout& layout) {
    xmlNode* list = element(element(root, "tsd_L1_0"), "aIsikList");
    xmlNode* vmList = nullptr;
    QString kood;
    for (const TsdLisa1Rida& r : rows) {
        // The skip comes before the person element is opened, so a person whose rows are all zero
        // leaves no empty element behind.
        if (!TdmTsdAru::L1RidaPole0(r))
            continue;
        // The test of vmList is needed for the first row written: kood is still empty then, and a
        // row with an empty personal code would otherwise match it and have no list to go into.
        if (!vmList || r.Kood != kood) {
            xmlNode* isik = element(list, "tsd_L1_A_Isik");
            child(isik, "c1000_Kood", r.Kood);
            child(isik, "c1010_Nimi", r.Nimi);
            vmList = element(isik, "vmList");
            kood = r.Kood;
        }
        xmlNode* vm = element(vmList, "tsd_L1_A_Vm");
        child(vm, "c1020_ValiKood", r.ValiKood);
        // Written even when unset, as zero, because a row may pass the filter on a tax amount
        // alone.
        child(vm, "c1030_Summa", amount(r.Summa.value_or(zq::Decimal())));
        static const QStringList osaline{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                         QStringLiteral("13")};
        // The rate goes out just for the income types 10 to 13 and just in a layout that still has
        // the field; for other rows it is dropped although the row carries it.
        if (layout.osaliseTooajaMaar && r.OtMaar && osaline.contains(r.ValiKood))
            child(vm, "c1040_OtMaar", amount(*r.OtMaar));
        if (r.RiikKood)
            child(vm, "c1050_RiikKood", *r.RiikKood);
        optAmount(vm, "c1060_Smvm", r.Smvm);
        optAmount(vm, "c1070_TvpVah", r.TvpVah);
        optAmount(vm, "c1080_KuumVah", r.KuumVah);
        optAmount(vm, "c1090_KuumSuur", r.KuumSuur);
        optAmount(vm, "c1100_Sm", r.Sm);
        optAmount(vm, "c1110_Kp", r.Kp);
        optAmount(vm, "c1120_Tkvm", r.Tkvm);
        optAmount(vm, "c1130_Tk", r.Tk);
        optAmount(vm, "c1140_Ttk", r.Ttk);
        // The list element is made when at least one exemption is set, so a row without exemptions
        // has no empty mvtList. The two exemptions are independent, and the second can stand
        // alone.
        if (r.MvtSumma || r.MvtSumma2) {
            xmlNode* mvtList = element(vm, "mvtList");
            const std::pair<const OptDecimal*, const std::optional<QString>*> mvt[] = {
                {&r.MvtSumma, &r.TuliKood}, {&r.MvtSumma2, &r.TuliKood2}};
            for (const auto& [summa, tuliKood] : mvt) {
                if (!*summa)
                    continue;
                xmlNode* m = element(mvtList, "tsd_L1_A_Mvt");
                // The tax board's form requires the code in every exemption
                // element: an unknown kind ("?") is written as it stands, so
                // the board refuses one row instead of the whole file.
                if (*tuliKood)
                    child(m, "c1150_TuliKood", **tuliKood);
                child(m, "c1160_Summa", amount(**summa));
            }
        }
        optAmount(vm, "c1170_Tm", r.Tm);
    }
}

// Writes table II of annex 7 from the rows built by ArvutaLisa7T2, one element per partner, income
// kind and date.
void writeTable2(xmlNode* l7, const std::vector<TsdInf11Rida>& rows, int aasta) {
    xmlNode* list = element(l7, "tsd_L7_2List");
    for (const TsdInf11Rida& r : rows) {
        xmlNode* e = element(list, "tsd_L7_2");
        child(e, "c7201_Regkood", r.Regkood);
        child(e, "c7202_Nimi", r.Nimi);
        child(e, "c7203_RiikKood", r.RiikKood);
        child(e, "c7210_TuliKood", r.TuliKood);
        child(e, "c7220_Kpv", zq::ui::DateToXmlStr(r.Kpv));
        if (r.OsalusDiv)
            child(e, "c7230_OsalusDiv", QString::number(*r.OsalusDiv));
        if (r.OsalusOmakap)
            child(e, "c7240_OsalusOmakap", QString::number(*r.OsalusOmakap));
        // Before 2018 the sum is written in every row, as zero when unset; from 2018 a row that
        // has only the tax or profit amount goes out without it.
        if (aasta < 2018)
            child(e, "c7250_Summa", amount(r.Summa.value_or(zq::Decimal())));
        else
            optAmount(e, "c7250_Summa", r.Summa);
        optAmount(e, "c7260_VrTasutudTm", r.VrTasutudTm);
        optAmount(e, "c7270_VrMaksustKasum", r.VrMaksustKasum);
    }
}

// Writes table II.B of annex 7. The elements follow the order of the file and not of their
// numbers: 7220 comes before 7211, and 7212 after 7216. Keep that order when adding a field.
void writeTable2B(xmlNode* l7, const std::vector<TsdL72BRida>& rows) {
    xmlNode* list = element(l7, "tsd_L7_2BList");
    for (const TsdL72BRida& r : rows) {
        xmlNode* e = element(list, "tsd_L7_2B");
        child(e, "c7201_Regkood", r.Regkood);
        child(e, "c7202_Nimi", r.Nimi);
        child(e, "c7203_RiikKood", r.RiikKood);
        child(e, "c7210_TuliKood", r.TuliKood);
        child(e, "c7220_Kpv", zq::ui::DateToXmlStr(r.Kpv));
        optAmount(e, "c7211_TagLaen", r.TagLaen);
        optAmount(e, "c7215_TagCfc", r.TagCfc);
        optAmount(e, "c7216_TagLahkumismaks", r.TagLahkumismaks);
        optAmount(e, "c7212_Summa", r.Summa);
        if (r.Kuu)
            child(e, "c7213_Kuu", QString::number(*r.Kuu));
        if (r.Aasta)
            child(e, "c7214_Aasta", QString::number(*r.Aasta));
    }
}

// Writes INF1 from the partner rows. Registry codes, country and address are left out when empty,
// while name, income kind and sum are written in every row, the sum as zero when unset.
void writeInf1(xmlNode* root, const std::vector<TsdInf1Rida>& rows) {
    xmlNode* list = element(element(root, "tsd_Inf1_0"), "tsd_Inf1_1List");
    for (const TsdInf1Rida& r : rows) {
        xmlNode* e = element(list, "tsd_Inf1_1");
        const auto text = [e](const char* name, const QString& value) {
            if (!value.isEmpty())
                child(e, name, value);
        };
        text("c13000_EstRegkood", r.EstRegkood);
        text("c13010_ValisRegkood", r.ValisRegkood);
        child(e, "c13020_Nimi", r.Nimi);
        text("c13030_RiikKood", r.RiikKood);
        text("c13040_ValisAadress", r.ValisAadress);
        child(e, "c13050_VmValiKood", r.VmValiKood);
        child(e, "c13060_VmSumma", amount(r.VmSumma.value_or(zq::Decimal())));
        optAmount(e, "c13070_VmMaksustSumma", r.VmMaksustSumma);
        optAmount(e, "c13072_MvtSumma", r.MvtSumma);
        optAmount(e, "c13073_TmMaar", r.TmMaar);
        optAmount(e, "c13074_KpTmSumma", r.KpTmSumma);
    }
}

} // namespace

// Tells whether an annex 1 row has an amount worth reporting. ValiLisad uses it to propose the
// annex and writeLisa1 to filter the rows, so the proposal and the file agree. The part-time rate
// and the country do not count, and neither does Tmvm, which is not written to the file. A new
// amount field in writeLisa1 must be added here too, or a row with nothing else would be lost.
bool TdmTsdAru::L1RidaPole0(const TsdLisa1Rida& r) {
    if (r.Summa && !r.Summa->isZero())
        return true;
    for (const OptDecimal* v : {&r.Smvm, &r.TvpVah, &r.KuumVah, &r.KuumSuur, &r.Sm, &r.Kp, &r.Tkvm, &r.Tk,
                                &r.Ttk, &r.MvtSumma, &r.MvtSumma2, &r.Tm})
        if (nonZero(*v))
            return true;
    return false;
}

// Decides what is saved and fills lisad, which xmlDokument reads later, so it must run before the
// XML is built. Form 0 has no parts and just needs some text lines; form 1 proposes the parts that
// have data and lets the user change them. False means there is nothing to save or the user
// cancelled.
bool TdmTsdAru::ValiLisad() {
    if (m_vorming == 0)
        return !tekstiRead.isEmpty();
    if (m_vorming != 1)
        return false;
    // Looks for a non-zero amount among the codes from and to, both included. lower_bound starts
    // at the first code present, so gaps in the numbering do no harm.
    const auto anyIn = [this](int from, int to) {
        for (auto it = lisaVaartused.lower_bound(from); it != lisaVaartused.end() && it->first <= to; ++it)
            if (nonZero(it->second))
                return true;
        return false;
    };
    lisad = {};
    lisad.lisa1 = std::any_of(tamLisa1.begin(), tamLisa1.end(), &TdmTsdAru::L1RidaPole0);
    lisad.inf1 = !tamINF1.empty();
    lisad.lisa4 = anyIn(4000, 4181);
    lisad.lisa5 = anyIn(5000, 5190);
    lisad.lisa6 = anyIn(6000, 6170);
    lisad.t7_1 = anyIn(7008, 7331);
    lisad.t7_2 = !tamINF11.empty();
    lisad.t7_2B = !tamL7_2B.empty();
    lisad.lisa7 = lisad.t7_1 || lisad.t7_2 || lisad.t7_2B;
    // The order of the ticks, of the item names and of the assignments after the dialog must stay
    // the same. Without a dialog object the proposed ticks stand.
    std::vector<bool> ticks{lisad.lisa1, lisad.inf1, lisad.lisa4, lisad.lisa5, lisad.lisa6, lisad.lisa7};
    const QStringList items{_("Lisa 1"), QStringLiteral("INF1"), _("Lisa 4"), _("Lisa 5"), _("Lisa 6"),
                            _("Lisa 7")};
    if (m_dialogs &&
        !m_dialogs->chooseParts(m_pealkiri + QStringLiteral(": ") + _("salvesta faili"), items, ticks))
        return false;
    lisad.lisa1 = ticks[0];
    lisad.inf1 = ticks[1];
    lisad.lisa4 = ticks[2];
    lisad.lisa5 = ticks[3];
    lisad.lisa6 = ticks[4];
    // The tick covers annex 7 as a whole. The flags of its three tables keep what the data gave,
    // so a ticked annex still contains just the tables that have content.
    lisad.lisa7 = ticks[5];
    return true;
}

// For March 2025 and the extension xml the name ends in "-2025-03.xml"; the month is padded to two
// digits, so the files of a year sort by period.
QString TdmTsdAru::pakutudNimi(const QString& ext) const {
    return QStringLiteral("TSD-") + m_dm.GetFirKood().trimmed() + u'-' + QString::number(AruAasta) + u'-' +
           QStringLiteral("%1").arg(AruKuu, 2, 10, QLatin1Char('0')) + u'.' + ext;
}

// Returns the name of the saved file, or an empty string when the user cancelled or there was
// nothing to save. A given failiNimi skips the file dialog but not the choice of parts.
QString TdmTsdAru::SalvestaFaili(const QString& failiNimi) {
    if (!ValiLisad())
        return {};
    const bool xml = m_vorming == 1;
    const QString ext = xml ? QStringLiteral("xml") : QStringLiteral("txt");
    QString nimi = failiNimi;
    if (nimi.isEmpty()) {
        TsdSaveRequest request;
        request.title = _("Aruande salvestamine");
        QString folder;
        if (m_dm.GetFirmaDokPath(QStringLiteral("Tsd"), 0, folder))
            request.folder = folder;
        request.defaultExt = ext;
        request.filter =
            QStringLiteral("*.") + ext + QStringLiteral("|*.") + ext + QStringLiteral("|*.*|*.*");
        request.proposedName = pakutudNimi(ext);
        if (m_dialogs)
            nimi = m_dialogs->saveFileName(request);
    }
    // Still empty when the user cancelled, or when no name was given and there is no dialog object
    // to ask for one. Leaving here also keeps a cancelled save out of the service register below.
    if (nimi.isEmpty())
        return {};
    if (xml) {
        BuildXml(nimi);
    } else {
        // The earlier form's file: the ANSI code page with CR LF line ends,
        // written whole or not at all.
        QByteArray bytes;
        for (const QString& line : tekstiRead)
            bytes += zq::util::encodeCp1257(line) + "\r\n";
        zq::util::writeFileAtomically(nimi, bytes);
    }
    // Registers one unit of the service after the file is written, and just when a register is
    // connected and a service article is set.
    if (m_teenuseReg && !m_teenusArtId.trimmed().isEmpty()) {
        zq::ui::TRegTeenusData teenus;
        teenus.TeenuseKood = m_teenusArtId.trimmed();
        teenus.Kirjeldus = m_teenusArtNimi;
        teenus.Kuupaev = QDate::currentDate();
        teenus.Kogus = 1;
        teenus.Tekst = _("TSD elektrooniline ") + QString::number(AruKuu) + u'/' + QString::number(AruAasta);
        m_teenuseReg->Register(teenus);
    }
    return nimi;
}

// An empty name writes nothing and still returns true, so the result does not prove that a file
// exists.
bool TdmTsdAru::BuildXml(const QString& failiNimi) {
    if (failiNimi.isEmpty())
        return true;
    const QByteArray bytes = xmlDokument();
    zq::util::writeFileAtomically(failiNimi, bytes);
    return true;
}

// Builds the declaration in memory from lisad, lisaVaartused and the tables, without touching the
// disk. The parts must have been chosen by then, since an annex whose flag is off is left out
// whatever its amounts are.
QByteArray TdmTsdAru::xmlDokument() const {
    std::unique_ptr<xmlDoc, XmlDocFree> doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* root = xmlNewNode(nullptr, BAD_CAST "tsd_vorm");
    // From here the document owns the root and the nodes added below it, and the unique_ptr frees
    // them on return.
    xmlDocSetRootElement(doc.get(), root);
    child(root, "regKood", m_dm.GetFirRegNr());
    child(root, "c108_Aasta", QString::number(AruAasta));
    child(root, "c109_Kuu", QString::number(AruKuu));
    child(root, "laadimisViis", QStringLiteral("P"));
    child(root, "vorm", QStringLiteral("TSD"));

    const TsdLayout& layout = layoutOf(AruAasta, AruKuu);
    // Writes the listed codes that the layout has and that hold a non-zero amount, in the order of
    // the list and not of the map. For 2025 an amount under 4020 is skipped although it is in
    // lisaVaartused; for 2024 it is written.
    const auto values = [this, &layout](xmlNode* parent, std::span<const ValueElement> list) {
        for (const ValueElement& e : list) {
            const auto it = lisaVaartused.find(e.kood);
            if (std::find(layout.leftOut.begin(), layout.leftOut.end(), e.kood) == layout.leftOut.end() &&
                it != lisaVaartused.end() && nonZero(it->second))
                child(parent,
                      QStringLiteral("c%1_%2").arg(e.kood).arg(QLatin1String(e.suffix)).toUtf8().constData(),
                      amount(*it->second));
        }
    };

    if (lisad.lisa1)
        writeLisa1(root, tamLisa1, layout);
    if (lisad.lisa4)
        values(element(root, "tsd_L4_0"), kLisa4);
    if (lisad.lisa5)
        values(element(root, "tsd_L5_0"), kLisa5);
    if (lisad.lisa6)
        values(element(root, "tsd_L6_0"), kLisa6);
    if (lisad.lisa7) {
        xmlNode* l7 = element(root, "tsd_L7_0");
        if (lisad.t7_1) {
            values(l7, kLisa7T1);
            values(l7, layout.lisa7T1Added);
        }
        if (lisad.t7_2)
            writeTable2(l7, tamINF11, AruAasta);
        if (lisad.t7_2B)
            writeTable2B(l7, tamL7_2B);
    }
    if (lisad.inf1)
        writeInf1(root, tamINF1);
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &mem, &size, "UTF-8", 1);
    // Copies the text out, because the buffer belongs to libxml and has to be released with
    // xmlFree.
    QByteArray bytes(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return bytes;
}

} // namespace zq::tax
