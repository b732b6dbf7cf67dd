/*
 * Creates and removes the tables of the sandbox's SQLite store. createSchema runs one script of
 * CREATE TABLE IF NOT EXISTS statements, so it works on a new file and on one that already holds
 * data. It then adds sale_payments.card_brand_id when an older file lacks it. dropSchema removes
 * every table named in kTables with foreign key checks paused. Calling dropSchema and then
 * createSchema therefore leaves empty tables in the current shape.
 */
#include "sandbox/schema.h"

namespace pdv::sandbox {

namespace {

// Times are integer milliseconds since the epoch (UTC); money is REAL rounded to cents.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS companies (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    profile TEXT NOT NULL,           -- the unit's JSON attributes, logo as a path of this server
    next_invoice_number INTEGER NOT NULL DEFAULT 1,
    invoice_serie INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    abbr_name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    username TEXT NOT NULL,
    profile TEXT NOT NULL,
    avatar TEXT,
    password_salt TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    can_sign_in INTEGER NOT NULL DEFAULT 0,
    default_company_id INTEGER REFERENCES companies(id)
);
CREATE TABLE IF NOT EXISTS user_companies (
    user_id INTEGER NOT NULL REFERENCES users(id),
    company_id INTEGER NOT NULL REFERENCES companies(id),
    position INTEGER NOT NULL,
    PRIMARY KEY (user_id, company_id)
);
CREATE TABLE IF NOT EXISTS tokens (
    digest TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    company_id INTEGER NOT NULL REFERENCES companies(id),
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS password_resets (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    requested_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS items (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    type TEXT NOT NULL,              -- Product, Service, Combo, Material
    name TEXT NOT NULL,
    price REAL,
    available REAL,                  -- stock; NULL for services and combos
    minimum_quantity INTEGER,
    capture_weight INTEGER NOT NULL DEFAULT 0,
    barcode TEXT,
    photo TEXT,
    unit_id TEXT NOT NULL DEFAULT 'UN',
    ncm TEXT, cfop TEXT, csosn TEXT, pis TEXT, cofins TEXT,
    origin INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS combo_components (
    combo_id INTEGER NOT NULL REFERENCES items(id),
    item_id INTEGER NOT NULL REFERENCES items(id),
    qty REAL NOT NULL,
    subtotal REAL NOT NULL,
    position INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS payment_methods (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    name TEXT NOT NULL,
    sefaz_id TEXT NOT NULL,
    position INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS card_flags (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    image TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS categories (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    name TEXT NOT NULL,
    kind TEXT NOT NULL,              -- EXPENSE, PICKUP, COMPLEMENT, SALE
    operation TEXT NOT NULL          -- C (money in) or D (money out)
);
CREATE TABLE IF NOT EXISTS channels (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS states (
    id INTEGER PRIMARY KEY, short_name TEXT NOT NULL, full_name TEXT NOT NULL, ibge TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS cities (
    id INTEGER PRIMARY KEY, state_id INTEGER NOT NULL REFERENCES states(id), name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS customers (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    contributor_type TEXT,
    short_name TEXT NOT NULL,
    full_name TEXT,
    federal_tax_id TEXT,
    phone TEXT,
    email TEXT,
    city_id INTEGER REFERENCES cities(id),
    state_id INTEGER REFERENCES states(id),
    country_id INTEGER,
    address TEXT,
    zip TEXT,
    neighborhood TEXT,
    address_number TEXT,
    complement TEXT,
    channel_id INTEGER REFERENCES channels(id),
    birthdate TEXT,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS cashiers (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    opened_by_id INTEGER NOT NULL REFERENCES users(id),
    closed_by_id INTEGER REFERENCES users(id),
    start_amount REAL NOT NULL,
    end_amount REAL,
    deposit REAL,
    note TEXT,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    closed_at INTEGER
);
CREATE TABLE IF NOT EXISTS sales (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    cashier_id INTEGER NOT NULL REFERENCES cashiers(id),
    customer_id INTEGER REFERENCES customers(id),
    salesman_id INTEGER NOT NULL REFERENCES users(id),
    created_by_id INTEGER NOT NULL REFERENCES users(id),
    status TEXT NOT NULL,            -- DONE, ISSUED, DELETED
    total REAL NOT NULL,
    subtotal REAL NOT NULL,
    discount REAL NOT NULL,
    change_amount REAL NOT NULL,
    created_at INTEGER NOT NULL,
    deleted_at INTEGER,
    deleted_by_id INTEGER REFERENCES users(id),
    reason_for_cancel TEXT,
    access_key TEXT,
    authorization_xml TEXT,
    cancel_xml TEXT,
    invoice_number TEXT,
    invoice_serie TEXT,
    emission_at TEXT
);
-- The Idempotency-Key of each sale posted with one, and the digest of the body it came with.
CREATE TABLE IF NOT EXISTS sale_attempts (
    company_id INTEGER NOT NULL REFERENCES companies(id),
    idempotency_key TEXT NOT NULL,
    request_digest TEXT NOT NULL,
    sale_id INTEGER NOT NULL REFERENCES sales(id),
    created_at INTEGER NOT NULL,
    PRIMARY KEY (company_id, idempotency_key)
);
CREATE TABLE IF NOT EXISTS sale_items (
    id INTEGER PRIMARY KEY,
    sale_id INTEGER NOT NULL REFERENCES sales(id),
    parent_line_id INTEGER REFERENCES sale_items(id),
    item_id INTEGER NOT NULL REFERENCES items(id),
    item_type TEXT NOT NULL,
    item_name TEXT NOT NULL,
    price REAL NOT NULL,
    qty REAL NOT NULL,
    discount REAL NOT NULL,
    subtotal REAL NOT NULL,
    measurement_id TEXT NOT NULL,
    ncm TEXT, cfop TEXT, csosn TEXT, pis TEXT, cofins TEXT,
    origin INTEGER NOT NULL,
    position INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sale_payments (
    id INTEGER PRIMARY KEY,
    sale_id INTEGER NOT NULL REFERENCES sales(id),
    payment_method_id INTEGER NOT NULL REFERENCES payment_methods(id),
    amount REAL NOT NULL,            -- as paid (cash may exceed what was due)
    net_amount REAL NOT NULL,        -- what stays in the register once change is given
    parcels INTEGER NOT NULL,
    nsu TEXT NOT NULL,
    position INTEGER NOT NULL,
    card_brand_id INTEGER REFERENCES card_flags(id)
);
CREATE TABLE IF NOT EXISTS entries (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    cashier_id INTEGER REFERENCES cashiers(id),
    category_id INTEGER NOT NULL REFERENCES categories(id),
    payment_method_id INTEGER REFERENCES payment_methods(id),
    created_by_id INTEGER NOT NULL REFERENCES users(id),
    description TEXT,
    amount REAL NOT NULL,
    operation TEXT NOT NULL,
    relatable_type TEXT,
    relatable_id INTEGER,
    status TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE TABLE IF NOT EXISTS appointments (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    customer_id INTEGER REFERENCES customers(id),
    professional_id INTEGER NOT NULL REFERENCES users(id),
    service_id INTEGER NOT NULL REFERENCES items(id),
    created_by_id INTEGER NOT NULL REFERENCES users(id),
    updated_by_id INTEGER REFERENCES users(id),
    note TEXT,
    status TEXT NOT NULL,
    started_at INTEGER NOT NULL,
    ended_at INTEGER NOT NULL,
    deleted_at INTEGER,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS appointment_history (
    id INTEGER PRIMARY KEY,
    appointment_id INTEGER NOT NULL REFERENCES appointments(id),
    user_id INTEGER NOT NULL REFERENCES users(id),
    changes_html TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS adjustments (
    id INTEGER PRIMARY KEY,
    item_id INTEGER NOT NULL REFERENCES items(id),
    reason TEXT NOT NULL,
    entry INTEGER NOT NULL,
    quantity INTEGER NOT NULL,
    status TEXT NOT NULL,
    created_by_id INTEGER NOT NULL REFERENCES users(id),
    created_at INTEGER NOT NULL
);
)SQL";

// Every table created by kSchema appears here, 23 in all. A table added to the script but not to
// this list would survive dropSchema with its old rows, because the CREATE ... IF NOT EXISTS that
// follows would keep it. Each table comes before every table it references: adjustments before
// items, sale_attempts before sales, tokens before users and companies, and companies last. That
// order lets the drops succeed even while foreign key checks stay on.
constexpr const char* kTables[] = {"adjustments",      "appointment_history",
                                   "appointments",     "entries",
                                   "sale_attempts",    "sale_payments",
                                   "sale_items",       "sales",
                                   "cashiers",         "customers",
                                   "cities",           "states",
                                   "channels",         "categories",
                                   "card_flags",       "payment_methods",
                                   "combo_components", "items",
                                   "password_resets",  "tokens",
                                   "user_companies",   "users",
                                   "companies"};

} // namespace

// Can be run on every start. Tables that already exist are left as they are, rows included; only
// the one known missing column is added.
void createSchema(Database& db) {
    // Runs the whole multi-statement script in one call. Because of IF NOT EXISTS, an existing
    // sale_payments keeps its old column list. So the script alone never adds card_brand_id to a
    // file created before that column, and the check below is needed.
    db.exec(kSchema);
    // A store file prepared before payments kept their card brand gets the column.
    const bool hasBrand = [&db] {
        auto column = db.prepare(
            "SELECT 1 FROM pragma_table_info('sale_payments') WHERE name = 'card_brand_id'");
        return column.step();
    }();
    // ADD COLUMN appends the column at the end, the same place it has in the CREATE script, so old
    // and new files end up with the same column order. Existing payments get NULL, which the
    // column allows. SQLite accepts REFERENCES on an added column only because its default is
    // NULL.
    if (!hasBrand)
        db.exec("ALTER TABLE sale_payments ADD COLUMN card_brand_id INTEGER "
                "REFERENCES card_flags(id)");
}

// Leaves the file with no tables at all. Preparing the store again requires createSchema; handlers
// that run before that will find no tables.
void dropSchema(Database& db) {
    db.exec("PRAGMA foreign_keys = OFF");
    // IF EXISTS lets this run on a store that was only partly created or already dropped without
    // failing on the first missing table.
    for (const char* table : kTables)
        db.exec(std::string("DROP TABLE IF EXISTS ") + table);
    // Turns checks on whatever their setting was before the call, so a connection that ran with
    // them off leaves with them on.
    db.exec("PRAGMA foreign_keys = ON");
}

} // namespace pdv::sandbox
