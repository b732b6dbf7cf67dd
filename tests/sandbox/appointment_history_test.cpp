/*
 * Checks the appointment history HTML. Changes list only the facts that differ, each with its
 * translated before and after, and an empty note is shown as "-". Text people typed is
 * HTML-escaped, including the apostrophe.
 */
#include "sandbox/appointment_history.h"

#include <gtest/gtest.h>

namespace pdv::sandbox {
namespace {

AppointmentFacts sampleFacts() {
    return {"SCHEDULED",        "Ana Souza", "Corte Feminino", "Mariana", "05/03/2024 14:00",
            "05/03/2024 14:30", ""};
}

TEST(AppointmentHistory, NamesEachChangedFactWithItsBeforeAndAfter) {
    AppointmentFacts after = sampleFacts();
    after.status = "CONFIRMED";
    after.note = "Trazer <foto> & referência";
    std::string html = changesHtml(sampleFacts(), after);
    EXPECT_EQ(html, "<p><b>Status</b>: de <i>Agendado</i> para <i>Confirmado</i></p>"
                    "<p><b>Observação</b>: de <i>-</i> para "
                    "<i>Trazer &lt;foto&gt; &amp; referência</i></p>");
    // Identical facts yield an empty string, not an empty paragraph.
    EXPECT_EQ(changesHtml(sampleFacts(), sampleFacts()), "") << "no change, no entry";
}

TEST(AppointmentHistory, CreationTextEscapesWhatPeopleTyped) {
    AppointmentFacts facts = sampleFacts();
    facts.customer = "Patrícia D'Ávila";
    std::string html = creationHtml(facts);
    EXPECT_NE(html.find("Patrícia D&#39;Ávila"), std::string::npos);
    EXPECT_EQ(html.find("D'"), std::string::npos);
}

} // namespace
} // namespace pdv::sandbox
