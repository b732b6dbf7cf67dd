#pragma once

namespace pdv::core::session_keys {

// Every key of the session store, by its exact name.
inline constexpr const char* authToken = "authToken";               // text, memory only
inline constexpr const char* company = "company";                   // Company, memory only
inline constexpr const char* companyId = "companyId";               // integer
inline constexpr const char* companies = "companies";               // JSON list, memory only
inline constexpr const char* operatorId = "operatorId";             // integer
inline constexpr const char* operatorName = "operatorName";         // text
inline constexpr const char* operatorPhoto = "operatorPhoto";       // text or null
inline constexpr const char* professionals = "professionals";       // list of Professional
inline constexpr const char* pickupID = "pickupID";                 // integer
inline constexpr const char* complementID = "complementID";         // integer
inline constexpr const char* defaultAccountId = "defaultAccountId"; // integer
inline constexpr const char* environment = "environment";           // text
inline constexpr const char* cashierID = "cashierID";               // integer, -1 when none open
inline constexpr const char* idXML = "idXML";                       // integer
inline constexpr const char* totalSales = "totalSales";             // integer

// Keys that hold credentials: never written to the file.
bool isMemoryOnly(const char* key);

// Every key above that is not memory only: the keys the file holds, and the only ones the store
// reads back from it. A new key joins this list too, or it is lost at every start.
inline constexpr const char* storedKeys[] = {
    companyId,    operatorId,       operatorName, operatorPhoto, professionals, pickupID,
    complementID, defaultAccountId, environment,  cashierID,     idXML,         totalSales};

} // namespace pdv::core::session_keys
