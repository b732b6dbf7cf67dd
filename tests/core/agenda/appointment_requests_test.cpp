/*
 * Checks how the appointment requests read and write JSON. Each test queues an answer on the
 * fixture's http, calls the api, then settles so the answer reaches the Outcome before it is read.
 */
#include "../api/api_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

using testing::ApiFixture;
using testing::jsonUtf8;
using testing::Outcome;

// Entry 402, the only one with started_at and given there as a number, is reported apart as
// unreadable. 401 and 403 stay in the list in their order, so 403 sits at index 1.
TEST(AppointmentRequests, OneBadAppointmentDoesNotFailTheList) {
    ApiFixture f;
    f.http.answer(200, R"({"appointments":[
        {"id": 401, "created_at": "2026-03-01T09:12:45.000-03:00"},
        {"id": 402, "started_at": 1400, "created_at": "2026-03-01T09:12:45.000-03:00"},
        {"id": 403, "created_at": "2026-03-01T09:12:45.000-03:00"}]})",
                  jsonUtf8());
    Outcome<AppointmentList> list;
    f.api.appointments(list.callback());
    f.settle();
    ASSERT_TRUE(list.succeeded());
    ASSERT_EQ(list.value().appointments.size(), 2u);
    EXPECT_EQ(list.value().appointments[1].id, 403);
    ASSERT_EQ(list.value().unreadable.size(), 1u);
    EXPECT_EQ(list.value().unreadable[0].id, 402);

    // An object where the list belongs fails the whole request with a Parse error.
    f.http.answer(200, R"({"appointments":{"id": 401}})", jsonUtf8());
    Outcome<AppointmentList> notAList;
    f.api.appointments(notAList.callback());
    f.settle();
    EXPECT_EQ(notAList.error().kind, ApiError::Kind::Parse);
}

TEST(AppointmentRequests, NoCustomerIsSentAsNull) {
    ApiFixture f;
    // An empty body with status 200 counts as success.
    f.http.answer(200, "");
    Outcome<bool> sent;
    f.api.createAppointment(3, "", std::nullopt, 1021, DateTime{2026, 3, 5, 14, 0},
                            DateTime{2026, 3, 5, 14, 30}, sent.callback());
    f.settle();
    EXPECT_TRUE(sent.succeeded());
    // The absent customer is written as customer_id null rather than left out, and the times carry
    // milliseconds without a zone.
    EXPECT_EQ(f.http.last().body,
              R"({"appointment":{"professional_id":3,"note":"","customer_id":null,)"
              R"("status":"SCHEDULED","service_id":1021,"started_at":"2026-03-05T14:00:00.000",)"
              R"("ended_at":"2026-03-05T14:30:00.000"}})");
}

} // namespace
} // namespace pdv::core
