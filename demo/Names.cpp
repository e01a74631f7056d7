/*
 * Draws names, addresses, employers and hospitals for the simulated people from fixed tables. Each
 * function takes the caller's Random and advances it, so what comes out depends on the generator's
 * state and on how many draws were made before. The tables are UTF-8 and are turned into QString
 * on the way out. Towns are the exception to even chances: they are drawn by weight and returned
 * as references into the table, which lives as long as the program.
 */
#include "demo/Names.h"

#include <vector>

namespace cd::demo::names {

namespace {

// The draw is an index taken modulo the table's length, so adding, removing or moving an entry
// here or in the tables below changes the names that a given seed produces.
const char *const kMale[] = {
    "Jose", "Juan", "Mark Anthony", "John Paul", "Jericho", "Rommel", "Ramon", "Eduardo", "Francisco", "Antonio",
    "Emmanuel", "Reynaldo", "Danilo", "Ernesto", "Roberto", "Ricardo", "Carlo", "Paolo", "Miguel", "Gabriel",
    "Angelo", "Christian", "Jayson", "Kenneth", "Joshua", "Nathaniel", "Rafael", "Renato", "Rolando", "Alfredo",
    "Arnel", "Benjie", "Edwin", "Gerardo", "Herminio", "Isidro", "Jomar", "Leonardo", "Marlon", "Noel",
    "Oscar", "Rey", "Santiago", "Teodoro", "Virgilio", "Wilfredo", "Allan", "Bienvenido", "Cesar", "Dominador",
    "Efren", "Felipe", "Gregorio", "Honorio", "Ignacio", "Jaime", "Lorenzo", "Manuel", "Nestor", "Pedro",
    "Raymond", "Romeo", "Ruben", "Tomas", "Vicente", "Zaldy", "John Lloyd", "Jhun", "Ariel", "Dante",
};

const char *const kFemale[] = {
    "Maria", "Ma. Cristina", "Ana", "Rosario", "Luzviminda", "Erlinda", "Teresita", "Josefina", "Corazon",
    "Mylene", "Jocelyn", "Rowena", "Marites", "Kristine", "Angelica", "Jasmine", "Princess", "Aileen", "Charmaine",
    "Divina", "Evangeline", "Felicidad", "Gemma", "Hazel", "Irene", "Janet", "Karen", "Leah", "Liza", "Marilou",
    "Nenita", "Ofelia", "Precious", "Rhea", "Sheila", "Trisha", "Vilma", "Wilma", "Zenaida", "Ma. Theresa",
    "Analyn", "Belen", "Carmelita", "Dolores", "Estrella", "Flordeliza", "Gina", "Herminia", "Imelda", "Jennifer",
    "Lorna", "Maricel", "Nora", "Perla", "Remedios", "Susana", "Thelma", "Violeta", "Rosalinda", "Kimberly",
    "Mary Grace", "Mary Joy", "Shiela Mae", "Joy", "Angeline",
};

// Some entries hold spaces, an apostrophe or an ñ. Code that needs plain letters has to reduce
// them itself, as the e-mail addresses of the record writer do.
const char *const kFamily[] = {
    "Santos", "Reyes", "Cruz", "Bautista", "Ocampo", "Garcia", "Mendoza", "Torres", "Tomas", "Andrada",
    "Castillo", "Flores", "Villanueva", "Ramos", "Castro", "Rivera", "Aquino", "Navarro", "Salazar", "Mercado",
    "Aguilar", "Pascual", "Dizon", "Manalo", "Soriano", "Gonzales", "De Guzman", "Dela Cruz", "De Leon",
    "Del Rosario", "Lopez", "Fernandez", "Valdez", "Domingo", "Gutierrez", "Francisco", "Santiago", "Mariano",
    "Lim", "Tan", "Ong", "Panganiban", "Macaraeg", "Cabrera", "Gomez", "Hernandez", "Ignacio", "Javier",
    "Magbanua", "Natividad", "Obispo", "Quiambao", "Sison", "Tolentino", "Umali", "Vergara", "Yap", "Zamora",
    "Abad", "Balagtas", "Dimaculangan", "Evangelista", "Fajardo", "Galang", "Hilario", "Ilagan", "Jimenez",
    "Katigbak", "Lualhati", "Mangubat", "Nepomuceno", "Olivares", "Pineda", "Rosales", "Samonte", "Tiongson",
    "Ubaldo", "Velasco", "Yumul", "Zaragoza", "Alcantara", "Bernardo", "Concepcion", "Dimagiba", "Esguerra",
    "Fuentes", "Guevarra", "Inocencio", "Jacinto", "Labrador", "Manansala", "Nieva", "Padilla", "Peñaflor",
    "Nuñez", "Ibañez", "Malabanan", "Maglaya", "Sarmiento", "Batungbakal", "Carandang", "Dimapilis", "Lapitan",
    "Marasigan", "Perez", "Quinto", "Ramirez", "Sumague", "Tabing", "Valencia", "Advincula", "Buenaventura",
    "Calderon", "Delos Santos", "Espiritu", "Gatdula", "Hidalgo", "Legaspi", "Manaloto", "Orense", "Pacheco",
    "Razon", "Sevilla", "Tagle", "Villaflor", "Macatangay", "Arcilla", "Belmonte", "Cortez", "Dantes",
    "D'Angelo", "Dela Peña", "Muñoz",
};

// The last number is a relative weight, not a percentage: the weights add up to 101.5, so
// Calauan's 22 is a chance of about 21.7 per cent.
const Town kTowns[] = {
    {"Calauan", "Laguna", "4012", 22},    {"Bay", "Laguna", "4033", 14},       {"Los Baños", "Laguna", "4030", 12},
    {"Pila", "Laguna", "4010", 8},        {"Victoria", "Laguna", "4011", 7},   {"Santa Cruz", "Laguna", "4009", 7},
    {"Calamba", "Laguna", "4027", 8},     {"San Pablo", "Laguna", "4000", 6},  {"Alaminos", "Laguna", "4001", 3},
    {"Nagcarlan", "Laguna", "4002", 3},   {"Liliw", "Laguna", "4004", 2},      {"Cabuyao", "Laguna", "4025", 2},
    {"Santo Tomas", "Batangas", "4234", 2}, {"Tanauan", "Batangas", "4232", 1.5}, {"Lipa", "Batangas", "4217", 1},
    {"Tiaong", "Quezon", "4325", 1.5},    {"Candelaria", "Quezon", "4323", 1}, {"Silang", "Cavite", "4118", 0.5},
};

const char *const kBarangays[] = {
    "Malinaw", "Masikap", "Maunlad", "Bayanihan", "Kaunlaran", "Silangan", "Kanluran", "Sampalukan",
    "Dalandanan", "Mangahan", "Kalamansian", "Balimbing", "Niyugan", "Kawayanan", "Talisayan", "Mulawin",
    "Luntian", "Liwayway", "Tagumpay", "Pinagbuklod", "Maharlika", "Masagana", "Maligaya", "Sampaguita",
    "Bagong Pag-asa", "Matahimik", "Malusog", "Dalisay", "Kapayapaan", "Bagong Sikat", "Sto. Niño",
};

const char *const kStreets[] = {
    "Rizal St.", "Mabini St.", "Bonifacio St.", "Luna St.", "Burgos St.", "Del Pilar St.", "Jacinto St.",
    "Aguinaldo St.", "Sampaguita St.", "Ilang-Ilang St.", "Camia St.", "Gumamela St.", "Narra St.",
    "Molave St.", "Acacia St.", "National Highway", "Provincial Road", "Mango Ave.", "St. Jude's St.",
};

const char *const kSubdivisions[] = {"Villa Esperanza Subd.", "Greenfields Homes", "Lakeview Village",
                                     "Mountain View Subd.", "San Lorenzo Homes"};

// One word, one trade and one form make an employer's name: 18 × 18 × 6 = 1,944 combinations.
// Nothing here prevents the same name from being drawn twice.
const char *const kEmployerWords[] = {"Mabuhay", "Bayanihan", "Lakandula", "Silangan", "Perlas", "Tala",
                                      "Bituin", "Bagwis", "Kalayaan", "Sinag", "Dalisay", "Makiling",
                                      "Lawa", "Banahaw", "Pandayan", "Tanglaw", "Agila", "Kalikasan"};
const char *const kEmployerTrades[] = {"Rice Mill", "Garments", "Trading", "Electronics", "Food Products",
                                       "Hardware", "Transport Cooperative", "Auto Parts", "Bakeshop", "Farms",
                                       "Construction", "Printing Press", "Packaging", "Logistics",
                                       "Poultry Farms", "Resort", "Security Agency", "Water Refilling"};
const char *const kEmployerForms[] = {"Inc.", "Corp.", "Co.", "Enterprises", "Services", "& Sons, Inc."};

const char *const kOtherHospitals[] = {"Santa Clara Medical Center", "Lakeside Community Hospital",
                                       "Makiling Doctors Clinic", "San Rafael District Hospital",
                                       "Banahaw Family Hospital", "Our Lady of Peace Infirmary"};

} // namespace

// Any value other than a capital 'F' draws from the male table. Either way one number is used.
QString givenName(Random &rng, char sex)
{
    return QString::fromUtf8(sex == 'F' ? rng.pick(kFemale) : rng.pick(kMale));
}

QString familyName(Random &rng)
{
    return QString::fromUtf8(rng.pick(kFamily));
}

// The reference points into the static table, so the caller may keep its address, as the town
// pointers of members and patients do.
const Town &town(Random &rng)
{
    // Built on the first call and kept, because the table does not change; the weights stand in
    // table order, so the index drawn from them fits kTowns directly.
    static const std::vector<double> weights = [] {
        std::vector<double> w;
        for (const Town &t : kTowns)
            w.push_back(t.weight);
        return w;
    }();
    // A draw of 0.3 becomes 0.3 × 101.5 = 30.45; Calauan's 22 is taken off, and the remaining 8.45
    // is below Bay's 14, so Bay is returned.
    return kTowns[rng.weighted(weights)];
}

// A view of the table, not a copy; it holds the towns in table order, whether or not a patient was
// drawn from them.
std::span<const Town> towns()
{
    return kTowns;
}

// One even draw, independent of the town: the same barangay name can turn up in several towns.
QString barangay(Random &rng)
{
    return QStringLiteral("Brgy. ") + QString::fromUtf8(rng.pick(kBarangays));
}

QString houseStreet(Random &rng)
{
    // Cases 2 and 3 both fall to the default, so half of the addresses are a number and a street,
    // a quarter a purok and a quarter a subdivision lot.
    switch (rng.between(0, 3)) {
    case 0:
        return QStringLiteral("Purok %1").arg(rng.between(1, 7));
    case 1:
        // Each arg() replaces the lowest place marker left, so the block, the lot and the
        // subdivision must follow in this order.
        return QStringLiteral("Blk %1 Lot %2 %3")
            .arg(rng.between(1, 24))
            .arg(rng.between(1, 40))
            .arg(QString::fromUtf8(rng.pick(kSubdivisions)));
    default:
        return QStringLiteral("%1 %2").arg(rng.between(1, 450)).arg(QString::fromUtf8(rng.pick(kStreets)));
    }
}

QString privateEmployer(Random &rng)
{
    // The three-string form of arg() fills all markers in one pass, so text put in by one is not
    // searched for markers again.
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(rng.pick(kEmployerWords)), QString::fromUtf8(rng.pick(kEmployerTrades)),
             QString::fromUtf8(rng.pick(kEmployerForms)));
}

// Four of the five kinds carry the name of the town and the last that of its province, so the
// employer lies where the caller says. The kind is the one number drawn here.
QString governmentEmployer(Random &rng, const Town &where)
{
    const QString t = QString::fromUtf8(where.town);
    switch (rng.between(0, 4)) {
    case 0:
        return QStringLiteral("Municipal Government of %1").arg(t);
    case 1:
        return QStringLiteral("%1 National High School").arg(t);
    case 2:
        return QStringLiteral("%1 Central Elementary School").arg(t);
    case 3:
        return QStringLiteral("Rural Health Unit of %1").arg(t);
    default:
        return QStringLiteral("Provincial Government of %1").arg(QString::fromUtf8(where.province));
    }
}

QString otherHospital(Random &rng)
{
    return QString::fromUtf8(rng.pick(kOtherHospitals));
}

} // namespace cd::demo::names
