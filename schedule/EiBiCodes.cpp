// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/EiBiCodes.h"

#include <QHash>
#include <utility>

namespace eibi {

namespace {

using TCode = std::pair<const char *, const char *>;

constexpr TCode kLanguages[] = {
    {"-CW", "Morse (CW)"}, {"-EC", "Empty carrier"}, {"-HF", "HFDL data"}, {"-MX", "Music"},
    {"-TS", "Time signal"}, {"-TY", "RTTY / FSK"}, {"A", "Arabic"}, {"AF", "Afrikaans"}, {"AH", "Amharic"},
    {"AL", "Albanian"}, {"AM", "Amoy (Minnan)"}, {"AR", "Armenian"}, {"AZ", "Azeri"}, {"BE", "Bengali"},
    {"BM", "Bambara"}, {"BR", "Burmese"}, {"BU", "Bulgarian"}, {"BY", "Belarusian"}, {"C", "Chinese"},
    {"CA", "Cantonese"}, {"CR", "Creole"}, {"CZ", "Czech"}, {"D", "German"}, {"DA", "Danish"},
    {"DR", "Dari"}, {"E", "English"}, {"EO", "Esperanto"}, {"F", "French"}, {"FI", "Finnish"},
    {"FS", "Farsi (Persian)"}, {"FU", "Fulani"}, {"GE", "Georgian"}, {"GR", "Greek"}, {"GU", "Gujarati"},
    {"HA", "Hausa"}, {"HB", "Hebrew"}, {"HI", "Hindi"}, {"HK", "Hakka"}, {"HR", "Croatian"},
    {"HU", "Hungarian"}, {"I", "Italian"}, {"IG", "Igbo"}, {"IN", "Indonesian"}, {"IS", "Icelandic"},
    {"J", "Japanese"}, {"JV", "Javanese"}, {"K", "Korean"}, {"KAN", "Kannada"}, {"KG", "Kyrgyz"},
    {"KH", "Khmer"}, {"KU", "Kurdish"}, {"KZ", "Kazakh"}, {"L", "Latin"}, {"LAO", "Lao"},
    {"LIN", "Lingala"}, {"M", "Mandarin"}, {"MAL", "Malayalam"}, {"MAR", "Marathi"}, {"ML", "Malay"},
    {"MO", "Mongolian"}, {"NE", "Nepali"}, {"NL", "Dutch"}, {"NO", "Norwegian"}, {"OO", "Oromo"},
    {"OR", "Odia (Oriya)"}, {"P", "Portuguese"}, {"PJ", "Punjabi"}, {"PO", "Polish"}, {"PS", "Pashto"},
    {"Q", "Quechua"}, {"R", "Russian"}, {"RO", "Romanian"}, {"S", "Spanish"}, {"SD", "Sindhi"},
    {"SEF", "Sefardi (Ladino)"}, {"SHA", "Shan"}, {"SI", "Sinhala"}, {"SK", "Slovak"}, {"SO", "Somali"},
    {"SR", "Serbian"}, {"SV", "Slovenian"}, {"SWA", "Swahili"}, {"SWE", "Swedish"}, {"T", "Thai"},
    {"TAG", "Tagalog"}, {"TAM", "Tamil"}, {"TB", "Tibetan"}, {"TEL", "Telugu"}, {"TIG", "Tigrinya"},
    {"TJ", "Tajik"}, {"TK", "Turkmen"}, {"TU", "Turkish"}, {"UI", "Uighur"}, {"UK", "Ukrainian"},
    {"UR", "Urdu"}, {"UZ", "Uzbek"}, {"VN", "Vietnamese"}, {"YO", "Yoruba"}, {"Z", "Zulu"},
};

constexpr TCode kCountries[] = {
    {"AFG", "Afghanistan"}, {"AFS", "South Africa"}, {"ALB", "Albania"}, {"ALG", "Algeria"},
    {"ALS", "Alaska"}, {"AND", "Andorra"}, {"ARG", "Argentina"}, {"ARM", "Armenia"},
    {"ARS", "Saudi Arabia"}, {"ASC", "Ascension Island"}, {"ATA", "Antarctica"}, {"AUS", "Australia"},
    {"AUT", "Austria"}, {"AZE", "Azerbaijan"}, {"AZR", "Azores"}, {"B", "Brazil"}, {"BEL", "Belgium"},
    {"BER", "Bermuda"}, {"BES", "Bonaire"}, {"BGD", "Bangladesh"}, {"BHR", "Bahrain"}, {"BLR", "Belarus"},
    {"BOL", "Bolivia"}, {"BOT", "Botswana"}, {"BUL", "Bulgaria"}, {"CAN", "Canada"},
    {"CHL", "Chile"}, {"CHN", "China"}, {"CLA", "Clandestine"}, {"CLM", "Colombia"},
    {"CLN", "Sri Lanka"}, {"CNR", "Canary Islands"}, {"COD", "DR Congo"}, {"COG", "Congo"},
    {"CPV", "Cape Verde"}, {"CTI", "Ivory Coast"}, {"CUB", "Cuba"}, {"CVA", "Vatican"},
    {"CYP", "Cyprus"}, {"CZE", "Czech Republic"}, {"D", "Germany"}, {"DJI", "Djibouti"},
    {"DNK", "Denmark"}, {"E", "Spain"}, {"EGY", "Egypt"}, {"EQA", "Ecuador"}, {"ERI", "Eritrea"},
    {"EST", "Estonia"}, {"ETH", "Ethiopia"}, {"F", "France"}, {"FIN", "Finland"}, {"FJI", "Fiji"},
    {"FRO", "Faroe Islands"}, {"G", "United Kingdom"}, {"GAB", "Gabon"}, {"GEO", "Georgia"},
    {"GRC", "Greece"}, {"GRL", "Greenland"}, {"GUF", "French Guiana"}, {"GUM", "Guam"},
    {"HKG", "Hong Kong"}, {"HND", "Honduras"}, {"HNG", "Hungary"}, {"HOL", "Netherlands"},
    {"HWA", "Hawaii"}, {"I", "Italy"}, {"IND", "India"}, {"INS", "Indonesia"}, {"IRL", "Ireland"},
    {"IRN", "Iran"}, {"IRQ", "Iraq"}, {"ISL", "Iceland"}, {"ISR", "Israel"}, {"J", "Japan"},
    {"JOR", "Jordan"}, {"KAZ", "Kazakhstan"}, {"KEN", "Kenya"}, {"KGZ", "Kyrgyzstan"},
    {"KOR", "South Korea"}, {"KRE", "North Korea"}, {"KWT", "Kuwait"}, {"LBR", "Liberia"},
    {"LBY", "Libya"}, {"LTU", "Lithuania"}, {"LUX", "Luxembourg"}, {"LVA", "Latvia"},
    {"MAU", "Mauritius"}, {"MCO", "Monaco"}, {"MDA", "Moldova"}, {"MDG", "Madagascar"},
    {"MDR", "Madeira"}, {"MEX", "Mexico"}, {"MLA", "Malaysia"}, {"MLI", "Mali"}, {"MLT", "Malta"},
    {"MNG", "Mongolia"}, {"MRC", "Morocco"}, {"MTN", "Mauritania"}, {"MYA", "Myanmar"},
    {"NCG", "Nicaragua"}, {"NGR", "Niger"}, {"NIG", "Nigeria"}, {"NOR", "Norway"}, {"NPL", "Nepal"},
    {"NZL", "New Zealand"}, {"OCE", "French Polynesia"}, {"OMA", "Oman"}, {"PAK", "Pakistan"},
    {"PAQ", "Easter Island"}, {"PHL", "Philippines"}, {"PLW", "Palau"}, {"PNG", "Papua New Guinea"},
    {"PNR", "Panama"}, {"POL", "Poland"}, {"POR", "Portugal"}, {"PRU", "Peru"},
    {"PTR", "Puerto Rico"}, {"QAT", "Qatar"}, {"ROU", "Romania"}, {"RRW", "Rwanda"},
    {"RUS", "Russia"}, {"S", "Sweden"}, {"SDN", "Sudan"}, {"SEN", "Senegal"}, {"SEY", "Seychelles"},
    {"SLM", "Solomon Islands"}, {"SNG", "Singapore"}, {"SOM", "Somalia"}, {"SRB", "Serbia"},
    {"SSD", "South Sudan"}, {"STP", "Sao Tome and Principe"}, {"SUI", "Switzerland"},
    {"SVK", "Slovakia"}, {"SVN", "Slovenia"}, {"SWZ", "Eswatini"}, {"SYR", "Syria"},
    {"TCD", "Chad"}, {"THA", "Thailand"}, {"TJK", "Tajikistan"}, {"TKM", "Turkmenistan"},
    {"TRD", "Trinidad and Tobago"}, {"TUN", "Tunisia"}, {"TUR", "Turkey"}, {"TWN", "Taiwan"},
    {"TZA", "Tanzania"}, {"UAE", "United Arab Emirates"}, {"UGA", "Uganda"}, {"UKR", "Ukraine"},
    {"USA", "United States"}, {"UZB", "Uzbekistan"}, {"VEN", "Venezuela"}, {"VTN", "Vietnam"},
    {"VUT", "Vanuatu"}, {"XUU", "Unidentified"}, {"YEM", "Yemen"}, {"ZMB", "Zambia"}, {"ZWE", "Zimbabwe"},
};

constexpr TCode kTargets[] = {
    {"Af", "Africa"}, {"Am", "America"}, {"As", "Asia"}, {"CAf", "Central Africa"},
    {"CAm", "Central America"}, {"CAs", "Central Asia"}, {"Car", "Caribbean"}, {"Cau", "Caucasus"},
    {"CEu", "Central Europe"}, {"CIS", "Former Soviet Union"}, {"CNA", "Central North America"},
    {"EAf", "East Africa"}, {"EAs", "East Asia"}, {"EEu", "Eastern Europe"},
    {"ENA", "Eastern North America"}, {"EOc", "Eastern Oceania"}, {"Eu", "Europe"}, {"FE", "Far East"},
    {"Glo", "Worldwide"}, {"LAm", "Latin America"}, {"ME", "Middle East"}, {"NAf", "North Africa"},
    {"NAm", "North America"}, {"NAO", "North Atlantic Ocean"}, {"NAs", "Northern Asia"},
    {"NEu", "Northern Europe"}, {"NIn", "Northern India"}, {"NOc", "Northern Oceania"},
    {"Oc", "Oceania"}, {"SAf", "Southern Africa"}, {"SAm", "South America"}, {"SAs", "South Asia"},
    {"SEA", "South-East Asia"}, {"SEE", "South-Eastern Europe"}, {"SEu", "Southern Europe"},
    {"Sib", "Siberia"}, {"SIn", "Southern India"}, {"SOc", "Southern Oceania"}, {"Tas", "Tasman Sea"},
    {"Tib", "Tibet"}, {"WAf", "West Africa"}, {"WEu", "Western Europe"}, {"WNA", "Western North America"},
    {"WOc", "Western Oceania"},
};

char Capital(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// A table by its codes, in capitals where case does not count; the first
// of two alike codes holds, as in the table's order.
class TIndex {
public:
    template <size_t N>
    TIndex(const TCode (&table)[N], Qt::CaseSensitivity cs) : m_cs(cs)
    {
        m_names.reserve(qsizetype(N));
        for (const TCode &entry : table) {
            const QByteArray code = Key(entry.first);
            if (!m_names.contains(code))
                m_names.insert(code, QString::fromLatin1(entry.second));
        }
    }

    QString Find(QByteArrayView code) const
    {
        code = code.trimmed();
        if (code.isEmpty() || code.size() > kLongest)
            return {};
        char key[kLongest];
        const QByteArray view = QByteArray::fromRawData(key, ToKey(code, key));
        return m_names.value(view);
    }

private:
    static constexpr qsizetype kLongest = 8; // longer than any code of the tables

    qsizetype ToKey(QByteArrayView code, char *key) const
    {
        for (qsizetype i = 0; i < code.size(); ++i)
            key[i] = m_cs == Qt::CaseSensitive ? code[i] : Capital(code[i]);
        return code.size();
    }
    QByteArray Key(QByteArrayView code) const
    {
        QByteArray key(code.size(), Qt::Uninitialized);
        ToKey(code, key.data());
        return key;
    }

    Qt::CaseSensitivity m_cs;
    QHash<QByteArray, QString> m_names;
};

} // namespace

std::vector<QByteArrayView> SplitCodes(QByteArrayView field)
{
    std::vector<QByteArrayView> codes;
    while (!field.isEmpty()) {
        const qsizetype comma = field.indexOf(',');
        const QByteArrayView code = (comma < 0 ? field : field.first(comma)).trimmed();
        if (!code.isEmpty())
            codes.push_back(code);
        field = comma < 0 ? QByteArrayView() : field.sliced(comma + 1);
    }
    return codes;
}

QString LanguageName(QByteArrayView code)
{
    static const TIndex languages(kLanguages, Qt::CaseInsensitive);
    return languages.Find(code);
}

QString CountryName(QByteArrayView code)
{
    static const TIndex countries(kCountries, Qt::CaseInsensitive);
    return countries.Find(code);
}

// Target areas are written in mixed case ("SAm"); all-capital codes are countries.
QString TargetName(QByteArrayView code)
{
    static const TIndex targets(kTargets, Qt::CaseSensitive);
    const QString area = targets.Find(code);
    return area.isEmpty() ? CountryName(code) : area;
}

} // namespace eibi
