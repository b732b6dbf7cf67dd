/*
 * Fills one unit's demo data: catalogue items, the parts of its two combos, five payment methods,
 * seven cash categories and, for demo::kNfceUnit alone, eight card flags. Each id is the unit's
 * base from demo::itemBase, paymentBase or categoryBase plus a fixed offset, so the same tables
 * seed several units side by side and combo components can name their items by offset. Items are
 * inserted before components because each component row refers to two item ids.
 */
#include "sandbox/demo_seed.h"
#include "sandbox/tax_ids.h"

#include <optional>

namespace pdv::sandbox {

namespace {

// One seed row; entries that stop after available take the defaults, so services and combos have
// no barcode, photo or minimum and are not weighed.
struct DemoItem {
    int offset; // id = unit base + offset
    const char* type;
    const char* name;
    std::optional<double> price;
    std::optional<double> available;
    bool weighed = false;
    const char* barcode = nullptr;
    const char* photo = nullptr;
    std::optional<std::int64_t> minimum = std::nullopt;
};

// Products carry the fiscal codes of a Simples Nacional retailer; services carry none.
void insertItem(Database& db, std::int64_t unit, const DemoItem& item) {
    // Product and Service rows each get their own fixed set of fiscal codes below; Combo and
    // Material rows get NULL in all five.
    bool product = std::string_view(item.type) == "Product";
    bool service = std::string_view(item.type) == "Service";
    // Null pointers, as in DemoItem's defaults, become SQL NULL.
    auto text = [](const char* value) {
        return value ? SqlValue(std::string(value)) : SqlValue(nullptr);
    };
    // Every row gets origin 0; unit_id is SERV for services, KG for weighed items and UN for the
    // rest, tested in that order, so coffee and granola get KG.
    db.run("INSERT INTO items (id, company_id, type, name, price, available, minimum_quantity, "
           "capture_weight, barcode, photo, unit_id, ncm, cfop, csosn, pis, cofins, origin) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
           {demo::itemBase(unit) + item.offset, unit, std::string(item.type),
            std::string(item.name), item.price ? SqlValue(*item.price) : SqlValue(nullptr),
            item.available ? SqlValue(*item.available) : SqlValue(nullptr),
            item.minimum ? SqlValue(*item.minimum) : SqlValue(nullptr),
            std::int64_t{item.weighed ? 1 : 0}, text(item.barcode), text(item.photo),
            std::string(service        ? "SERV"
                        : item.weighed ? "KG"
                                       : "UN"),
            product   ? SqlValue(std::string("33051000"))
            : service ? SqlValue(std::string("00000000"))
                      : SqlValue(nullptr),
            product   ? SqlValue(std::string("5102"))
            : service ? SqlValue(std::string("5933"))
                      : SqlValue(nullptr),
            product || service ? SqlValue(std::string("102")) : SqlValue(nullptr),
            product || service ? SqlValue(std::string("49")) : SqlValue(nullptr),
            product || service ? SqlValue(std::string("49")) : SqlValue(nullptr)});
}

// combo and item are offsets, turned into ids with the same unit base as insertItem, so both must
// name rows that are already inserted.
void insertComponent(Database& db, std::int64_t unit, int combo, int item, double qty,
                     double subtotal, int position) {
    db.run("INSERT INTO combo_components (combo_id, item_id, qty, subtotal, position) "
           "VALUES (?, ?, ?, ?, ?)",
           {demo::itemBase(unit) + combo, demo::itemBase(unit) + item, qty, subtotal,
            std::int64_t{position}});
}

} // namespace

void seedDemoCatalogue(Database& db, std::int64_t unit) {
    // Kept as named strings because the item list below stores their c_str pointers, which stay
    // valid only while these strings live, to the end of this function.
    const std::string shampoo = ean13WithCheckDigit("789102030405");
    const std::string conditioner = ean13WithCheckDigit("789102030406");
    const std::string pomade = ean13WithCheckDigit("789102030407");
    const std::string oil = ean13WithCheckDigit("789102030408");
    const std::string coffee = ean13WithCheckDigit("002000100000"); // leading zeros
    const std::string gel = ean13WithCheckDigit("789102030409");
    // Several products start with 0 available and materials have no price; offsets 1 to 9, 21 to
    // 28, 41 and 42, and 61 to 64 keep the four kinds in separate ranges.
    const std::vector<DemoItem> items = {
        {1, "Product", "Shampoo Hidratante 300ml", 39.9, 24, false, shampoo.c_str(),
         "/images/products/shampoo.jpg", 5},
        {2, "Product", "Condicionador Reparador 300ml", 42.5, 18, false, conditioner.c_str(),
         "/images/products/condicionador.jpg", 5},
        {3, "Product", "Pomada Modeladora 120g", 34.0, 0, false, pomade.c_str(),
         "/images/products/pomada.jpg", 4},
        {4, "Product", "Óleo para Barba 30ml", 29.9, 12, false, oil.c_str(),
         "/images/products/oleo-barba.jpg", 3},
        {5, "Product", "Máscara Capilar 500g", 58.0, 6, false, nullptr,
         "/images/products/mascara.jpg", 2},
        {6, "Product", "Café em Grãos Especial (kg)", 89.9, 5.5, true, coffee.c_str(),
         "/images/products/cafe.jpg", 1},
        {7, "Product", "Granola Artesanal (kg)", 45.0, 0, true, nullptr, nullptr, 1},
        {8, "Product", "Escova de Cabelo Profissional", 64.0, 0, false, nullptr, nullptr, 2},
        {9, "Product", "Gel Fixador 250g", 19.9, 30, false, gel.c_str(), nullptr, 6},
        {21, "Service", "Corte Feminino", 80.0, std::nullopt},
        {22, "Service", "Corte Masculino", 45.0, std::nullopt},
        {23, "Service", "Barba", 35.0, std::nullopt},
        {24, "Service", "Escova", 50.0, std::nullopt},
        {25, "Service", "Coloração", 150.0, std::nullopt},
        {26, "Service", "Manicure", 30.0, std::nullopt},
        {27, "Service", "Pedicure", 35.0, std::nullopt},
        {28, "Service", "Hidratação", 70.0, std::nullopt},
        {41, "Combo", "Combo Corte + Barba", 70.0, std::nullopt},
        {42, "Combo", "Kit Cuidado Capilar", 110.0, std::nullopt},
        {61, "Material", "Luvas Descartáveis (caixa)", std::nullopt, 12, false, nullptr, nullptr,
         5},
        {62, "Material", "Toalhas Descartáveis (pacote)", std::nullopt, 3, false, nullptr, nullptr,
         10},
        {63, "Material", "Papel Alumínio (rolo)", std::nullopt, 8, false, nullptr, nullptr, 2},
        {64, "Material", "Pó Descolorante 500g", std::nullopt, 4, false, nullptr, nullptr, 3},
    };
    for (const auto& item : items)
        insertItem(db, unit, item);
    // Subtotals add up to the combo price: 40 + 30 = 70 for offset 41, and 36 + 39 + 35 = 110 for
    // offset 42; position orders the parts from 0.
    insertComponent(db, unit, 41, 22, 1, 40.0, 0);
    insertComponent(db, unit, 41, 23, 1, 30.0, 1);
    insertComponent(db, unit, 42, 1, 1, 36.0, 0);
    insertComponent(db, unit, 42, 2, 1, 39.0, 1);
    insertComponent(db, unit, 42, 28, 1, 35.0, 2);

    struct Method {
        const char* name;
        const char* sefaz;
    };
    const Method methods[] = {{"Dinheiro", "01"},
                              {"Cartão de Crédito", "03"},
                              {"Cartão de Débito", "04"},
                              {"PIX", "17"},
                              {"Vale Presente", "12"}};
    // The count 5 must match the methods array; ids run from paymentBase + 1 to + 5 and position
    // follows the array order from 0.
    for (int i = 0; i < 5; ++i)
        db.run("INSERT INTO payment_methods (id, company_id, name, sefaz_id, position) "
               "VALUES (?, ?, ?, ?, ?)",
               {demo::paymentBase(unit) + i + 1, unit, std::string(methods[i].name),
                std::string(methods[i].sefaz), std::int64_t{i}});

    struct Category {
        const char* name;
        const char* kind;
        const char* operation;
    };
    const Category categories[] = {{"Sangria", "PICKUP", "D"},
                                   {"Complemento", "COMPLEMENT", "C"},
                                   {"Vendas", "SALE", "C"},
                                   {"Aluguel", "EXPENSE", "D"},
                                   {"Material de Limpeza", "EXPENSE", "D"},
                                   {"Lanches e Café da Equipe", "EXPENSE", "D"},
                                   {"Manutenção de Equipamentos e Instalações", "EXPENSE", "D"}};
    // Ids run from categoryBase + 1 to + 7; as with payment methods, the loop count must track the
    // array length.
    for (int i = 0; i < 7; ++i)
        db.run("INSERT INTO categories (id, company_id, name, kind, operation) "
               "VALUES (?, ?, ?, ?, ?)",
               {demo::categoryBase(unit) + i + 1, unit, std::string(categories[i].name),
                std::string(categories[i].kind), std::string(categories[i].operation)});

    // Card flag ids 1 to 8 do not depend on the unit and the rows carry no company, so they are
    // inserted for one unit only; seeding them for a second unit would repeat the same ids.
    if (unit == demo::kNfceUnit) {
        struct Flag {
            const char* name;
            const char* image;
        };
        const Flag flags[] = {{"Visa", "visa"},
                              {"Mastercard", "mastercard"},
                              {"Elo", "elo"},
                              {"American Express", "amex"},
                              {"Hipercard", "hipercard"},
                              {"Diners Club", "diners"},
                              {"Cabal", "cabal"},
                              {"Sorocred", "sorocred"}};
        // Each image path is built from the short name, e.g. /images/flags/visa.png.
        for (int i = 0; i < 8; ++i)
            db.run("INSERT INTO card_flags (id, name, image) VALUES (?, ?, ?)",
                   {std::int64_t{i + 1}, std::string(flags[i].name),
                    "/images/flags/" + std::string(flags[i].image) + ".png"});
    }
}

} // namespace pdv::sandbox
