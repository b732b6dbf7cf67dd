/*
 * Writes an appointment's history as HTML fragments. creationHtml lists a new appointment's facts.
 * changesHtml writes one paragraph for each field that differs between two versions. Every value
 * goes through escapeHtml before entering the markup, and empty values show as "-".
 */
#include "sandbox/appointment_history.h"

namespace pdv::sandbox {

namespace {

std::string shown(const std::string& value) {
    return value.empty() ? "-" : escapeHtml(value);
}

void appendChange(std::string& html, const char* label, const std::string& before,
                  const std::string& after) {
    // Values are compared before escaping, and an unchanged field leaves no paragraph.
    if (before == after)
        return;
    html += "<p><b>";
    html += label;
    html += "</b>: de <i>" + shown(before) + "</i> para <i>" + shown(after) + "</i></p>";
}

} // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The five characters that can open a tag, an entity or an attribute value become entities;
    // every other byte, UTF-8 included, passes through.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string statusWord(std::string_view status) {
    if (status == "SCHEDULED")
        return "Agendado";
    if (status == "CONFIRMED")
        return "Confirmado";
    if (status == "CANCELED")
        return "Cancelado";
    // Unknown codes pass through raw; escaping happens later, in shown.
    return std::string(status);
}

std::string creationHtml(const AppointmentFacts& facts) {
    return "<p><b>Agendamento criado</b></p><p>Serviço: " + shown(facts.service) +
           "<br>Profissional: " + shown(facts.professional) +
           "<br>Cliente: " + shown(facts.customer) + "<br>Horário: " + shown(facts.start) +
           " até " + shown(facts.end) + "</p>";
}

std::string changesHtml(const AppointmentFacts& before, const AppointmentFacts& after) {
    std::string html;
    // Status is compared by its words, so both sides appear in Portuguese whenever it changed.
    appendChange(html, "Status", statusWord(before.status), statusWord(after.status));
    appendChange(html, "Profissional", before.professional, after.professional);
    appendChange(html, "Serviço", before.service, after.service);
    appendChange(html, "Cliente", before.customer, after.customer);
    appendChange(html, "Início", before.start, after.start);
    appendChange(html, "Fim", before.end, after.end);
    appendChange(html, "Observação", before.note, after.note);
    // The result is empty when no field differs; otherwise its paragraphs follow the fixed order
    // above.
    return html;
}

} // namespace pdv::sandbox
