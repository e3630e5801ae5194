// Paths into a received invoice: the posting description's groups and
// variables, and the invoice's link in the e-invoice centre.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "ledger/autopost/continpvar.h"
#include "posting/einvoice_imp/dmearveimp.h"

#include <QUrl>

#include <libxml/tree.h>

namespace zq::einvoice_imp {

namespace {

// Resolves dotted paths against the XML tree of the current invoice and answers the posting
// description's groups and variables from it. EArveFirstInGroup and EArveNextInGroup move
// CurrentGroupItem through the elements of a group. EArveGetContVar first handles names with a
// meaning of their own and then looks for the name as a path, in the group item before the whole
// invoice. The group item points into the invoice's tree, so it is only good while that invoice is
// held.
QString nameOf(const xmlNode* n) {
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

// A null parent gives null, so lookups can be chained. Text and comment nodes are skipped, and the
// name is compared without a namespace prefix.
xmlNode* firstChildNamed(xmlNode* parent, const QString& name) {
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && nameOf(c) == name)
            return c;
    return nullptr;
}

// The path's steps before and after its first "." (none when the "." is
// its first character or it has none).
struct Split {
    QString step, rest;
    bool more = false;
};
// "InvoiceSumGroup.Balance.BalanceEnd" gives the step "InvoiceSumGroup" and the rest
// "Balance.BalanceEnd". Brackets are not looked at, so a filter must not hold a "." itself.
Split split(const QString& path) {
    const qsizetype dot = path.indexOf(u'.');
    if (dot <= 0)
        return {path, {}, false};
    return {path.left(dot), path.mid(dot + 1), true};
}

// How VAT is given in a list of VAT parents: 0 no rate, 1 rates, 2 the
// last parent giving rates gives one with an id.
int vatInfo(const std::vector<std::vector<xmlNode*>>& parents) {
    int value = 0;
    for (const auto& vats : parents)
        for (xmlNode* vat : vats) {
            // A VAT element without a rate, or with an empty one, does not count.
            if (TXmlPathHit{firstChildNamed(vat, QStringLiteral("VATRate")), nullptr}.rawText().isEmpty())
                continue;
            // Each parent that gives a rate starts again from 1. An id in the first group makes 2,
            // but plain rates in a second group bring the result back to 1.
            value = 1;
            if (!TXmlPathHit{nullptr, xmlHasProp(vat, BAD_CAST "vatId")}.rawText().isEmpty()) {
                value = 2;
                break;
            }
        }
    return value;
}

// Keeps the document's order and gives an empty list for a null parent, so callers need no test of
// their own.
std::vector<xmlNode*> childrenNamed(xmlNode* parent, const char* name) {
    std::vector<xmlNode*> out;
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name))
            out.push_back(c);
    return out;
}

} // namespace

// The attribute goes before the element when both are set. For an element the text of all its
// descendants is run together; a hit with neither gives an empty text.
QString TXmlPathHit::rawText() const {
    xmlChar* content = nullptr;
    if (attribute)
        content = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
    else if (element)
        content = xmlNodeGetContent(element);
    const QString text = content ? QString::fromUtf8(reinterpret_cast<const char*>(content)) : QString();
    // libxml2 hands out a copy that the caller owns, so it is freed after the conversion.
    xmlFree(content);
    return text;
}

// Takes the first step of the path, finds its element or attribute under the node, and calls
// itself for the rest. An empty hit means that some step was not there.
TXmlPathHit FindXmlPath(xmlNode* node, const QString& path) {
    if (!node || path.isEmpty())
        return {};
    const Split s = split(path);
    QString step = s.step;
    QString filterName, filterValue;
    const qsizetype open = step.indexOf(u'[');
    const qsizetype close = open > 0 ? step.indexOf(u']', open + 1) : -1;
    // Brackets count as a filter only after a name and when closed. Extension[extensionId="x"]
    // becomes the step Extension with the filter name extensionId and the value x, its quotes
    // removed.
    if (open > 0 && close > open) {
        const QString filter = step.mid(open + 1, close - open - 1);
        const qsizetype eq = filter.indexOf(u'=');
        if (eq >= 0) {
            filterName = filter.left(eq);
            filterValue = filter.mid(eq + 1).trimmed();
        }
        if (!filterName.isEmpty() && !filterValue.isEmpty()) {
            if (filterValue.startsWith(u'"') || filterValue.startsWith(u'\''))
                filterValue.remove(0, 1);
            if (filterValue.endsWith(u'"') || filterValue.endsWith(u'\''))
                filterValue.chop(1);
            step = step.left(open);
        } else {
            // A filter without a name or a value is dropped, but the brackets stay in the step,
            // which then matches no element name.
            filterName.clear();
        }
    }
    TXmlPathHit hit;
    xmlNode* candidate = firstChildNamed(node, step);
    if (!filterName.isEmpty()) {
        while (candidate) {
            // The filter's name is looked up like any path, so it may be a child element or an
            // attribute of the candidate.
            const TXmlPathHit test = FindXmlPath(candidate, filterName);
            if (test && test.rawText() == filterValue)
                break;
            // The empty path keeps the search among neighbouring siblings, with no climbing to the
            // next parent.
            candidate = NextXmlPathItem(candidate, QString());
        }
        // When no candidate passes the filter the hit stays empty; attributes are not tried.
        hit.element = candidate;
    } else if (candidate) {
        hit.element = candidate;
    } else {
        // An attribute is looked for only when no child element has the name, so an element wins
        // over an attribute of the same name.
        const QByteArray name = step.toUtf8();
        hit.attribute = xmlHasProp(node, BAD_CAST name.constData());
    }
    // An attribute has nothing beneath it, so a path that goes on after one ends in an empty hit.
    if (hit && s.more)
        return hit.element ? FindXmlPath(hit.element, s.rest) : TXmlPathHit{};
    return hit;
}

// Finds the element that follows within a group, crossing into the next parent as far as the path
// has steps. Null means the group is finished.
xmlNode* NextXmlPathItem(xmlNode* node, const QString& path) {
    if (!node)
        return nullptr;
    xmlNode* next = node->next;
    while (next && next->type != XML_ELEMENT_NODE)
        next = next->next;
    // Only the very next element is considered; one with another name ends this run of siblings.
    if (next && xmlStrEqual(next->name, node->name))
        return next;
    // For "InvoiceItem.InvoiceItemGroup.ItemEntry", after the last ItemEntry the parent is moved
    // on by the shortened path, and the first ItemEntry of the next group is taken. If that group
    // has none, the walk ends.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > 0 && node->parent && node->parent->type == XML_ELEMENT_NODE) {
        xmlNode* parentNext = NextXmlPathItem(node->parent, path.left(dot));
        return parentNext ? firstChildNamed(parentNext, nameOf(node)) : nullptr;
    }
    return nullptr;
}

bool TdmEArveImp::EArveFirstInGroup(const QString& group) {
    // A rule match belongs to the group item it was found for, so it goes with each move.
    ClearImportRuleMatch();
    CurrentGroupItem = CurrentInvoice ? FindXmlPath(CurrentInvoice->nativeNode(), group).element : nullptr;
    return CurrentGroupItem != nullptr;
}

bool TdmEArveImp::EArveNextInGroup(const QString& group) {
    ClearImportRuleMatch();
    // After the end of a group the item stays null, and further calls keep answering false.
    if (!CurrentGroupItem)
        return false;
    CurrentGroupItem = NextXmlPathItem(CurrentGroupItem, group);
    return CurrentGroupItem != nullptr;
}

// Returns whether the name is known, not whether it has a value: a path that exists but is empty
// clears the variable and still counts as found.
bool TdmEArveImp::EArveGetContVar(zq::autopost::ContInpVar& var) {
    const QString name = var.GetKey();
    auto text = [&](const QString& value) {
        if (value.isEmpty())
            var.Clear();
        else
            var.SetAsString(value);
        return true;
    };
    // 0 stands for "none" here, so the variable is cleared rather than set to 0.
    auto number = [&](int value) {
        if (value == 0)
            var.Clear();
        else
            var.SetAsInt(value);
        return true;
    };
    xmlNode* invoice = CurrentInvoice ? CurrentInvoice->nativeNode() : nullptr;
    if (name == QLatin1String("PART_ID")) {
        var.SetAsInt(SellerPartId);
        return true;
    }
    if (name.startsWith(QLatin1String("E_ARVE_IMP_VASTE_"))) {
        // Unknown names of this family are paths like any other.
        const bool found = FindImportRule();
        if (name == QLatin1String("E_ARVE_IMP_VASTE_KULUKONTO"))
            return text(found ? VasteKulukonto : QString());
        if (name == QLatin1String("E_ARVE_IMP_VASTE_OBJKL_KOOD"))
            return text(found ? VasteObjklKood : QString());
        if (name == QLatin1String("E_ARVE_IMP_VASTE_ALLKONTO_NR"))
            return number(found ? VasteAllkontoNr : 0);
        if (name == QLatin1String("E_ARVE_IMP_VASTE_LEPING_ID"))
            return number(found ? VasteLepingId : 0);
        if (name == QLatin1String("E_ARVE_IMP_VASTE_PROJEKT_ID"))
            return number(found ? VasteProjektId : 0);
    }
    // Only the first InvoiceItem is read for the row descriptions and the row VAT.
    xmlNode* items = invoice ? firstChildNamed(invoice, QStringLiteral("InvoiceItem")) : nullptr;
    if (name == QLatin1String("E_ARVE_RIDADE_SELGITUSED")) {
        QStringList parts;
        for (xmlNode* g : childrenNamed(items, "InvoiceItemGroup"))
            for (xmlNode* e : childrenNamed(g, "ItemEntry")) {
                const QString d =
                    TXmlPathHit{firstChildNamed(e, QStringLiteral("Description")), nullptr}.rawText();
                // Blank descriptions are left out, so they add no extra spaces; the others are
                // joined just as written.
                if (!d.trimmed().isEmpty())
                    parts << d;
            }
        return text(parts.join(u' '));
    }
    if (name == QLatin1String("E_ARVE_KM_INFO_PAISES") || name == QLatin1String("E_ARVE_KM_INFO_RIDADEL")) {
        std::vector<std::vector<xmlNode*>> parents;
        // In the header each InvoiceSumGroup is one parent with all its VAT elements. In the rows
        // each InvoiceItemGroup is one parent, with the first VAT of each ItemEntry.
        if (name == QLatin1String("E_ARVE_KM_INFO_PAISES")) {
            for (xmlNode* g : childrenNamed(invoice, "InvoiceSumGroup"))
                parents.push_back(childrenNamed(g, "VAT"));
        } else {
            for (xmlNode* g : childrenNamed(items, "InvoiceItemGroup")) {
                std::vector<xmlNode*> vats;
                for (xmlNode* e : childrenNamed(g, "ItemEntry"))
                    if (xmlNode* v = firstChildNamed(e, QStringLiteral("VAT")))
                        vats.push_back(v);
                parents.push_back(vats);
            }
        }
        // Set directly and not through number(), because 0 is a real answer here and must not
        // clear the variable.
        var.SetAsInt(vatInfo(parents));
        return true;
    }
    // The group's element goes first, so a name found there hides the same name in the invoice.
    // Outside a group this lookup is empty and the invoice is searched at once.
    TXmlPathHit hit = FindXmlPath(CurrentGroupItem, name);
    if (!hit)
        hit = FindXmlPath(invoice, name);
    if (!hit)
        return false;
    return text(hit.text());
}

// Uses a temporary variable to get the value as a number, so totals follow the same name rules as
// single variables. An unknown name gives 0.0 with found false.
double TdmEArveImp::EArveGetVarValue(const QString& name, bool& found) {
    zq::autopost::ContInpVar var(name, 0, QString(), 0, false, QString(), 0, false, 0, false);
    found = EArveGetContVar(var);
    return found ? var.AsDouble() : 0.0;
}

QString TdmEArveImp::GetInvoiceUrl(int eArveImpId) {
    const zq::einvoice::IXMLInvoice invoice = GetStoredInvoice(eArveImpId);
    if (!invoice)
        return {};
    // Among the Extension elements the one whose extensionId matches is taken; without it the text
    // is empty and so is the result.
    const QString url =
        FindXmlPath(
            invoice->nativeNode(),
            QStringLiteral("InvoiceInformation.Extension[extensionId=\"eakInvoiceURL\"].InformationContent"))
            .text();
    // The sender writes this text: only a web address is ever opened.
    const QUrl parsed(url, QUrl::StrictMode);
    // Strict parsing makes a malformed text invalid instead of repairing it. Such a text, another
    // scheme or a missing host all give an empty result.
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        parsed.host().isEmpty())
        return {};
    return url;
}

} // namespace zq::einvoice_imp
