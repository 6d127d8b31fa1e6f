/*
 * Supplies the parts the teacher's HTML pages share: head and style, translated labels, the device
 * and share cells, and form names. Begin must come before any content and End after it, as both
 * write straight to the stream given at construction. T, Device and ShareCell only return text for
 * the caller to place.
 */
#include "multi/report/ReportPage.h"
#include <cstdio>
#include "locale/TextTable.h"
#include "progress/HtmlReport.h"
#include "progress/QuestionForms.h"
#include "progress/ShareColors.h"

namespace kalova {
namespace {

// Eight chars hold "#", six digits and the closing zero: 255, 128, 0 becomes "#FF8000".
std::string Css(engine::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

const char* kStyle =
    "body{font-family:system-ui,'DejaVu Sans',sans-serif;margin:2em;color:#23254a;background:#fff8ec}"
    "table{border-collapse:collapse;margin:1em 0}td,th{border:1px solid #c9bfae;padding:.3em .7em;"
    "text-align:left}th{background:#2b2d6e;color:#fff}h1{margin-bottom:0}h3{margin:1.4em 0 0}"
    ".sub{color:#5b5d7a}td.share{text-align:center;font-weight:600}td.none{color:#8a8ca6}";

} // namespace

// Any language but "id" falls back to "en", so the labels and the page's lang attribute agree.
ReportPage::ReportPage(std::ostream& out, const std::string& language)
    : out_(out), language_(language == "id" ? "id" : "en") {}

std::string ReportPage::T(const char* key) const { return HtmlEscape(LookupText(language_, key)); }

// The heading is written as it comes, in both the title and the h1, so the caller must escape it.
void ReportPage::Begin(const std::string& heading) {
    out_ << "<!DOCTYPE html><html lang=\"" << language_ << "\"><head><meta charset=\"utf-8\">"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         << "<meta http-equiv=\"Content-Security-Policy\" content=\"" << kReportPolicy << "\"><title>" << heading
         << "</title><style>" << kStyle << "</style></head><body><h1>" << heading << "</h1>";
}

void ReportPage::End() { out_ << "</body></html>\n"; }

std::string ReportPage::Device(const std::string& tag) { return tag.empty() ? "\u2013" : HtmlEscape(tag); }

std::string ReportPage::ShareCell(const AnswerFigures& figures) {
    const std::optional<int> percent = figures.Percent();
    // No percentage gives a dash in a muted cell, which keeps it apart from a real 0%.
    if (!percent) return "<td class=\"share none\">\u2013</td>";
    const engine::Color back = ShareColor(*percent);
    return "<td class=\"share\" style=\"background:" + Css(back) + ";color:" + Css(InkOn(back)) + "\">" +
           ShareText(figures) + "</td>";
}

// Every form outside 0 to kFormCount - 1, -1 included, gets the memory operation's name. The text
// is not escaped, so HTML callers must do that.
std::string FormName(const std::string& language, int form) {
    return LookupText(language, form >= 0 && form < kFormCount ? FormNameKey(form)
                                                               : OperationNameKey(Operation::Memory));
}

} // namespace kalova
