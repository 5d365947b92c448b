/*
 * Checks how records are read from XML and written to it: samples and made-up records must survive
 * the round trip, and short documents pin down what the reader accepts, skips and refuses. Later
 * tests hold the fast reader against expat. ScanXmlInto returns false for a document it does not
 * take, ParseXmlInto is expat alone, and ReadXmlInto has to end as expat does whichever way the
 * document goes. Outcome turns a thrown Failure into its text, so that refusals can be compared
 * just like records.
 */
#include <gmock/gmock.h>

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <variant>

#include "model/Records.hpp"
#include "model/Xml.hpp"
#include "runtime/Failure.hpp"
#include "simulator/MadeUpMeasurement.hpp"
#include "support/Paths.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::HasSubstr;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

QByteArray Sample(const QString& name) {
    return ReadFile(SourcePath("tests/data/records/" + name));
}

template <typename Record>
Record ReadMembers(const QByteArray& root, const QByteArray& members) {
    // The root binds the prefix i to the schema instance namespace, so that members can carry
    // i:nil and i:type without declaring it themselves.
    return ReadXml<Record>("<" + root + R"( xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)" +
                           members + "</" + root + ">");
}

MeasurementRecord MeasurementWith(const QByteArray& members) {
    return ReadMembers<MeasurementRecord>("Measurement", members);
}

/// Without what writers may differ in: line ends, the order of attributes, the last digits.
QString Layout(const QByteArray& document) {
    // Only numbers with ten or more decimals are masked: >17142.209134130833< becomes >#<, while
    // >62.5< stays and has to match exactly. A number with an exponent is not masked either,
    // because the pattern wants the closing bracket right after the digits.
    return QString(document)
        .remove(u'\r')
        .remove(QRegularExpression(R"( xmlns:\w+="[^"]*")"))
        .replace(QRegularExpression(R"(>-?\d+\.\d{10,}<)"), ">#<");
}

template <typename Record>
Record ExpectWritesBack(const QString& name) {
    SCOPED_TRACE(name.toStdString());
    auto record = ReadXml<Record>(Sample(name));
    // The first check shows that no value is lost on the way through the writer. The second
    // compares the text with the sample and so catches an element that is missing, added or out of
    // place but would read back as the same record.
    EXPECT_EQ(ReadXml<Record>(WriteXml(record)), record);
    EXPECT_EQ(Layout(WriteXml(record)), Layout(Sample(name)));
    return record;
}

TEST(Xml, MeasurementsFromTheFieldAreReadAndWrittenBack) {
    ExpectWritesBack<MeasurementRecord>("XmlMeasurements/20250630120059007 Transmittance");
    ExpectWritesBack<MeasurementRecord>("XmlMeasurements/20250630120200007 Absorbance");
    const auto leaf =
        ExpectWritesBack<MeasurementRecord>("XmlMeasurements/20250630115958007 Reflectance");
    // A reader and a writer that share a mistake would still agree with each other, and the layout
    // check masks long numbers. So some values are also compared with what the sample is known to
    // hold.
    EXPECT_EQ(leaf.Tag, "row 4, \"north\" <&> año");
    EXPECT_EQ(leaf.IntColorR, 154);
    EXPECT_EQ(leaf.ReflectanceData->Values[1], 17142.209134130833);
    EXPECT_EQ(leaf.ReflectanceData->AdjustedValues[3], 10.162526139133854);
    // The sum is 0.30000000000000004 in double arithmetic, so a reader that loses the last digit
    // would give 0.3 and fail here.
    EXPECT_EQ(leaf.CalibrationData->ReflectanceIntegrationTime, 0.1 + 0.2);
    EXPECT_FALSE(leaf.AbsorbanceData);
}

TEST(Xml, OtherRecordsFromTheFieldAreReadAndWrittenBack) {
    ExpectWritesBack<Calibration>("CalibrationSettings.xml");
    EXPECT_EQ(ExpectWritesBack<AppEnvironment>("older/FullAppData.xml").MaxVisibleWavelength, 950);
    EXPECT_EQ(ExpectWritesBack<AppSettings>("ApplicationSettings.xml").Brightness, 62.5);

    const auto index = ExpectWritesBack<CalculationRecord>("XmlCalculations/Red edge");
    EXPECT_EQ(index.Color, QColor(95, 158, 160));
    EXPECT_EQ(index.Notes, "two\nlines <&>");
    EXPECT_EQ(index.Values[4], -kInfinity);
    // NaN is unequal to itself under the operator of double, hence isnan. The round trip above
    // compares whole records that hold this value, so the equality of records has to count two
    // NaNs as equal.
    EXPECT_TRUE(std::isnan(index.Values[5]));
    EXPECT_FALSE(index.Coordinates->at(0).isNull());
    EXPECT_TRUE(index.Coordinates->at(1).isNull());
}

TEST(Xml, FullSizeMeasurementComesBackBitForBit) {
    const MeasurementRecord record = Simulation::MadeUpMeasurement(1);
    EXPECT_EQ(ReadXml<MeasurementRecord>(WriteXml(record)), record);
}

// The text of a curve is taken again only for the very same curve, wherever it stands.
TEST(Xml, TextsOfEarlierCurvesChangeNoDocument) {
    const MeasurementRecord first = Simulation::MadeUpMeasurement(1);
    MeasurementRecord second = Simulation::MadeUpMeasurement(2);
    // The second record shares its calibration and wavelengths with the first, so their texts can
    // be taken again, while its other curves must get texts of their own.
    second.CalibrationData = first.CalibrationData;
    second.ReflectanceData->Wavelengths = first.ReflectanceData->Wavelengths;
    MeasurementRecord third = Simulation::MadeUpMeasurement(3);
    // The same curve now stands under two different elements of one record, so a text that is
    // taken again must not bring the name of its old element along.
    third.CalibrationData->ReflectanceLightCalibrationValues = third.ReflectanceData->Values;
    // Builds the curve anew from equal numbers, so that it matches an earlier curve in content but
    // comes from storage of its own.
    third.ReflectanceData->AdjustedValues = std::vector(
        first.ReflectanceData->AdjustedValues.begin(), first.ReflectanceData->AdjustedValues.end());
    CurveTexts texts;
    // One CurveTexts serves all six writes. The order repeats a record at once and also returns to
    // the first after another one, and each result must equal a write that starts with no earlier
    // texts.
    for (const MeasurementRecord* record : std::initializer_list<const MeasurementRecord*>{
             &first, &second, &second, &first, &third, &third}) {
        EXPECT_EQ(WriteXml(*record, texts), WriteXml(*record));
    }
}

TEST(Xml, NumbersTakeTheirShortestForm) {
    // The cases stand on both sides of the change to an exponent: 0.0001 and 100000000000000 are
    // written out, 1E-05 and 1E+15 are not. The exponent has a sign when positive and at least two
    // digits. The ends of the range of double and the sign of negative zero must survive as well.
    const std::pair<double, std::string> cases[] = {
        {0.1, "0.1"},       {-0.0, "-0"},
        {20000, "20000"},   {1e-4, "0.0001"},
        {1e-5, "1E-05"},    {1e14, "100000000000000"},
        {1e15, "1E+15"},    {5e-324, "5E-324"},
        {kInfinity, "INF"}, {-1.7976931348623157e308, "-1.7976931348623157E+308"}};
    for (const auto& [value, text] : cases) {
        const CalculationRecord record{.Values = {value}};
        EXPECT_THAT(WriteXml(record).toStdString(), HasSubstr("<double>" + text + "</double>"));
        EXPECT_EQ(ReadXml<CalculationRecord>(WriteXml(record)).Values, record.Values);
    }
}

TEST(Xml, AnyTextGivesAReadableFile) {
    // An XML parser turns a bare carriage return into a line feed, so the first case passes only
    // if the writer escapes it. Characters that XML 1.0 cannot hold are dropped: of the six units
    // in the fourth case only "ab" is left, and half a surrogate pair goes the same way. The
    // length is given there because the text has a zero inside.
    const std::pair<QString, QString> cases[] = {
        {" a\r\nb\t]]> &amp; ", " a\r\nb\t]]> &amp; "},
        {"\U0001F33F", "\U0001F33F"},
        {QString(QChar(0xFEFF)), QString(QChar(0xFEFF))},
        {QString::fromUtf16(u"a\0b\x1D\xFFFE\xFFFF", 6), "ab"},
        {QString::fromUtf16(u"x") + QChar(0xDC00) + "y" + QChar(0xD800), "xy"}};
    for (const auto& [written, read] : cases) {
        EXPECT_EQ(ReadXml<MeasurementRecord>(WriteXml(MeasurementRecord{.Tag = written})).Tag,
                  read);
    }
}

TEST(Xml, EmptyIsNotMissing) {
    EXPECT_EQ(ReadXml<AppSettings>("<AppSettings />"), AppSettings());
    const auto settings = ReadMembers<AppSettings>("AppSettings", "<Language /><Mode />");
    EXPECT_EQ(settings.Language, "");
    // A null QString also equals "", so only isNull tells an empty element from one that was
    // absent.
    EXPECT_FALSE(settings.Mode.isNull());
    EXPECT_TRUE(ReadXml<AppSettings>(WriteXml(settings)).SerialNumber.isNull());

    // An empty element gives an empty curve. A nil element counts as absent and leaves the curve
    // at its default of zeros.
    const auto calibration =
        ReadMembers<Calibration>("Calibration",
                                 "<TransmittanceLightCalibrationValues />"
                                 "<ReflectanceLightCalibrationValues i:nil='true' />");
    EXPECT_TRUE(calibration.TransmittanceLightCalibrationValues.empty());
    EXPECT_EQ(calibration.ReflectanceLightCalibrationValues, Samples::Zeros());
    EXPECT_EQ(calibration.ReflectanceDarknessCalibrationValues, Samples::Zeros());

    EXPECT_EQ(ReadXml<CalculationRecord>(WriteXml(CalculationRecord())), CalculationRecord());
    // Components that are not given become 0, and that includes alpha, so red alone reads as a
    // fully transparent colour.
    EXPECT_EQ(ReadMembers<CalculationRecord>("Calculation", "<Color><R>255</R></Color>").Color,
              QColor(255, 0, 0, 0));
}

TEST(Xml, ReaderTakesAnyOrderAndSkipsWhatItDoesNotKnow) {
    // Unknown elements are skipped with all they contain, so the inner Tag does not count, and
    // neither does a Tag from another namespace. Of the two remaining Tags the last one stands,
    // joined from its text and CDATA parts. The second IntColorA must be passed over unread, since
    // its text would fail the read.
    const MeasurementRecord record = MeasurementWith(R"(
        <Temperature> +2.5e1 </Temperature> stray <!-- note --> <?note?>
        <Future><Tag>inner</Tag></Future>
        <Tag xmlns="urn:other">foreign</Tag>
        <Tag>zeroth</Tag> <Tag kind="x">fi<![CDATA[r]]>st</Tag>
        <IntColorA>+7</IntColorA> <IntColorA>never parsed</IntColorA>
        <UniqueID>21024E82-0FBE-533B-58F0-A328184BE991</UniqueID>
        <ReflectanceData i:type="SpectrometerData">
          <values><double>1</double></values>
          <values><double>2</double><float>9</float><double>.5</double></values>
        </ReflectanceData>)");
    EXPECT_EQ(record.Temperature, 25);
    EXPECT_EQ(record.Tag, "first");
    EXPECT_EQ(record.IntColorA, 7);
    EXPECT_EQ(record.UniqueID, QUuid::fromString(u"21024e82-0fbe-533b-58f0-a328184be991"));
    // The second list replaces the first instead of adding to it, and the float inside it is
    // skipped, which leaves 2 and 0.5.
    EXPECT_EQ(record.ReflectanceData->Values, Samples({2, 0.5}));
    EXPECT_TRUE(
        ReadMembers<AppSettings>("AppSettings", "<LivePreview> 1 </LivePreview>").LivePreview);
}

TEST(Xml, OneBadValueFailsTheRead) {
    // The numbers sit just outside what the members hold: 256 and -1 for a colour component from 0
    // to 255, and 2147483648 for a 32-bit integer whose largest value is one less. Infinity is
    // accepted as INF but not as inf, and 1e999 fails instead of becoming infinite. An i:type that
    // names another type fails even on an empty element.
    for (const char* members :
         {"<Temperature>warm</Temperature>", "<Temperature />", "<Temperature>1,5</Temperature>",
          "<Temperature>inf</Temperature>", "<Temperature>+-1</Temperature>",
          "<Temperature>1e999</Temperature>", "<IntColorA>256</IntColorA>",
          "<IntColorA>-1</IntColorA>", "<IsSelectedVisiblity>visible</IsSelectedVisiblity>",
          "<IsTagVisible>Hidden</IsTagVisible>", "<UniqueID>21024e82</UniqueID>",
          "<ReflectanceData><Smoothing>2147483648</Smoothing></ReflectanceData>",
          "<ReflectanceData><values><double /></values></ReflectanceData>",
          "<ReflectanceData i:type='Calibration' />"}) {
        EXPECT_THROW(MeasurementWith(members), Failure) << members;
    }
    // A boolean is case-sensitive: 1 is accepted in the test above, True is not.
    EXPECT_THROW(ReadMembers<AppSettings>("AppSettings", "<LivePreview>True</LivePreview>"),
                 Failure);
}

TEST(Xml, DamagedAndHostileDocumentsFailTheRead) {
    const QByteArray whole = Sample("XmlMeasurements/20250630115958007 Reflectance");
    // Cuts the sample at every seventh byte, starting with an empty document, so that the end
    // falls inside tags, names, numbers and text alike.
    for (qsizetype size = 0; size < whole.size(); size += 7) {
        EXPECT_THROW(ReadXml<MeasurementRecord>(whole.first(size)), Failure) << size;
    }
    // The root has to match in case, name and namespace, and must not be nil. The hundred thousand
    // nested elements would be skipped as unknown if they were few, but at this depth they must
    // end in a Failure and not exhaust the stack. Text directly inside a Measurement is otherwise
    // ignored, so the last two cases fail because of their entities and not because of what these
    // expand to.
    const QByteArray documents[] = {
        QByteArray(4096, '\0'),
        "\x89PNG\r\n\xff\xfe",
        "<measurement />",
        "<Calculation />",
        "<Measurement xmlns='urn:other' />",
        "<Measurement xmlns:i='http://www.w3.org/2001/XMLSchema-instance' i:nil='true' />",
        "<Measurement>" + QByteArray("<a>").repeated(100'000) +
            QByteArray("</a>").repeated(100'000) + "</Measurement>",
        "<!DOCTYPE m [<!ENTITY a 'aa'><!ENTITY b '&a;&a;'>]><Measurement>&b;</Measurement>",
        "<!DOCTYPE m [<!ENTITY a SYSTEM 'file:///etc/passwd'>]><Measurement>&a;</Measurement>"};
    for (const QByteArray& document : documents) {
        EXPECT_THROW(ReadXml<MeasurementRecord>(document), Failure) << document.left(60).data();
    }
}

/// What expat makes of a document: the record, or the text of its refusal.
template <typename Record>
std::variant<Record, std::string> Outcome(QByteArrayView document, bool expatOnly) {
    Record record;
    // Both sides of a comparison start from a null id, so a document without a UniqueID does not
    // differ by whatever id a new record begins with.
    record.UniqueID = QUuid();
    try {
        // Without expatOnly this is the ordinary way in, which may use the fast reader first.
        expatOnly ? ParseXmlInto(document, record) : ReadXmlInto(document, record);
        return record;
    } catch (const Failure& failure) {
        return failure.what();
    }
}

TEST(Xml, FastReaderTakesWhatThisProgramWritesAndGivesWhatExpatGives) {
    // Holds forms that the fast reader must take although they differ from plain output: all three
    // kinds of line end, spaces before a closing bracket, an unknown float among the numbers and a
    // nil curve in double quotes.
    const QByteArray members =
        "<Tag>a\r\nb\rc</Tag><IntColorA>7</IntColorA><Version> \t1\n</Version>"
        "<ReflectanceData i:type='SpectrometerData'><values>\r\n"
        "<double>1</double>\r\n<double >2.5</double ><float>3</float>"
        "</values><secondDerivative i:nil=\"true\" /></ReflectanceData>";
    const QByteArray documents[] = {
        WriteXml(Simulation::MadeUpMeasurement(1)),
        Sample("XmlMeasurements/20250630120200007 Absorbance"),
        R"(<?xml version="1.0" encoding="utf-8"?>)"
        "\n<Measurement xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" >" +
            members + "</Measurement>\r\n",
        "<Measurement><Tag>\xc3\xb1\xe2\x82\xac\xf0\x9f\x8c\xbf</Tag></Measurement>",
        "<Measurement><Temperature>warm</Temperature></Measurement>",
    };
    for (const QByteArray& document : documents) {
        MeasurementRecord scanned;
        scanned.UniqueID = QUuid();
        const bool taken = ScanXmlInto(document, scanned);
        // The markup of the last document is plain, but its value is bad. The fast reader reports
        // no error of its own and returns false, which leaves the refusal to expat.
        EXPECT_EQ(taken, !document.contains("warm")) << document.left(80).data();
        if (taken) {
            EXPECT_EQ(std::get<MeasurementRecord>(Outcome<MeasurementRecord>(document, true)),
                      scanned);
        }
    }
    // Agreement with expat does not show that both are right, so the mixed document is also
    // checked by value: each line end becomes one line feed, the float is left out and the nil
    // curve stays empty.
    const auto tag = std::get<MeasurementRecord>(Outcome<MeasurementRecord>(documents[2], false));
    EXPECT_EQ(tag.Tag, "a\nb\nc");
    EXPECT_EQ(tag.ReflectanceData->Values, Samples({1, 2.5}));
    EXPECT_TRUE(tag.ReflectanceData->SecondDerivative.empty());
}

// The scan passes plain text eight bytes at a time, so each character that needs a look stands
// at every place of a long text, and a word of the text's last bytes ends at each place too.
TEST(Xml, FastReaderLooksAtEveryCharacterOfALongText) {
    // False does not always mean malformed: &amp; is good XML that is merely left to expat, while
    // the other refused cases are not allowed in text at all. Among them are an overlong UTF-8
    // sequence and the encoded form of U+FFFF.
    const struct {
        QByteArray character;
        bool taken;
    } cases[] = {
        {"\t", true},
        {"\n", true},
        {"\r", true},
        {"\r\n", true},
        {"\x7f", true},
        {"\xc3\xb1", true},
        {"\xf0\x9f\x8c\xbf", true},
        {"&amp;", false},
        {"]]>", false},
        {"\x01", false},
        {"\x1f", false},
        {"\xc0\xaf", false},
        {"\xff", false},
        {"\xef\xbf\xbf", false},
    };
    for (const auto& [character, taken] : cases) {
        // Starts from 0 to 16 span two whole words and one byte more, so a character of several
        // bytes is also split across the border of two words, wherever the words begin.
        for (int before = 0; before < 17; ++before) {
            for (const int after : {0, 3, 9}) {
                const QByteArray document = "<Measurement><Tag>" + QByteArray(before, 'a') +
                                            character + QByteArray(after, 'b') +
                                            "</Tag></Measurement>";
                SCOPED_TRACE(document.toStdString());
                MeasurementRecord scanned;
                scanned.UniqueID = QUuid();
                EXPECT_EQ(ScanXmlInto(document, scanned), taken);
                if (taken) {
                    EXPECT_EQ(
                        std::get<MeasurementRecord>(Outcome<MeasurementRecord>(document, true)),
                        scanned);
                }
            }
        }
    }
}

// The numbers of a curve are taken in a run of their own while they stand as this program writes
// them. Each case breaks the run somewhere, or cuts the document short inside it, and whatever
// reads on from there has to end as expat does.
TEST(Xml, FastReaderGivesWhatExpatGivesWhereverARunOfNumbersBreaks) {
    // The first two entries are used again by index below: runs[0] is cut at each of its bytes,
    // and runs[1] is checked by value.
    const QByteArray runs[] = {
        "\r\n      <double>1</double>\r\n      <double>-2.5E-07</double>\r\n    ",
        "<double>0.1</double><double>NaN</double><double>-INF</double><double>-0</double>",
        "\t<double> 1 </double>\n<double>\n2\t</double>",
        "<double>1\r\n</double><double>2</double>",
        "<double >1</double><double>2</double >",
        "<double i:nil='false'>1</double><double>2</double>",
        "<double>1</double><double/><double />",
        "<double>1</double><double></double>",
        "<double>1</double><float>2</float><double>3</double>",
        "<double>1</double><!-- 2 --><double>3</double>",
        "<double>1</double>x<double>3</double>",
        "<double>1</double>&amp;<double>3</double>",
        "<double>1</double>\xc2\xa0<double>3</double>",
        "<double>1</double>\x01<double>3</double>",
        "<double>1</doubles><double>3</double>",
        "<doubles>1</doubles><double>3</double>",
        "<Double>1</Double><double>3</double>",
        "<Double>1</double>",
        "<double>1</Double>",
        "<double>1</double\t>",
        "<double>&#49;</double>",
        "<double>1<b/></double>",
        "<double>1</values>",
        "<double>1]</double>",
        "<double>1]]></double>",
        "<double>1\xc2\xa0</double>",
        "<double>1\x01</double>",
        "<double>one</double>",
    };
    const QByteArray head =
        "<Measurement xmlns:i='http://www.w3.org/2001/XMLSchema-instance'>"
        "<ReflectanceData><values>";
    // The Smoothing after the list shows whether reading goes on at the right place once the run
    // has ended or broken off.
    const QByteArray tail = "</values><Smoothing>3</Smoothing></ReflectanceData></Measurement>";
    const auto expectAsExpat = [](const QByteArray& document) {
        SCOPED_TRACE(document.toStdString());
        const auto expat = Outcome<MeasurementRecord>(document, true);
        MeasurementRecord scanned;
        scanned.UniqueID = QUuid();
        // The fast reader may decline any of these documents, and only what it takes is compared.
        // Wrapping the record in the variant makes the check fail as well when expat refused the
        // document.
        if (ScanXmlInto(document, scanned)) {
            EXPECT_EQ(decltype(expat)(scanned), expat);
        }
        // Compared in every case, so a refusal has to carry the same text as the one from expat.
        EXPECT_EQ(Outcome<MeasurementRecord>(document, false), expat);
    };
    for (const QByteArray& run : runs) {
        expectAsExpat(head + run + tail);
    }
    // Goes from a document that ends right before the run to one that ends right after it. None of
    // them has its closing tags, so each is incomplete.
    for (qsizetype size = head.size(); size <= head.size() + runs[0].size(); ++size) {
        expectAsExpat((head + runs[0] + tail).first(size));
    }
    const auto read =
        std::get<MeasurementRecord>(Outcome<MeasurementRecord>(head + runs[1] + tail, false));
    EXPECT_EQ(read.ReflectanceData->Values,
              Samples({0.1, std::numeric_limits<double>::quiet_NaN(), -kInfinity, -0.0}));
}

TEST(Xml, FastReaderLeavesWhatItDoesNotExpectToExpat) {
    // Binds only the prefix i, so the cases below that use j on this root have an undeclared
    // prefix.
    const QByteArray root = "<Measurement xmlns:i='http://www.w3.org/2001/XMLSchema-instance'>";
    // Some of these are good XML that the fast reader does not handle, such as comments, CDATA,
    // references, a byte order mark or another encoding; the byte F1 is a letter in ISO-8859-1 but
    // incomplete in UTF-8. Others are malformed, such as repeated attributes, mismatched tags or a
    // second root. The fast reader need not tell the two kinds apart, as expat decides.
    const QByteArray documents[] = {
        "<!DOCTYPE Measurement><Measurement />",
        "<Measurement><!-- note --><Tag>x</Tag></Measurement>",
        "<Measurement><Tag><![CDATA[x]]></Tag></Measurement>",
        "<Measurement><Tag>&lt;</Tag></Measurement>",
        "<Measurement><Tag>&#x41;</Tag></Measurement>",
        "<Measurement><Tag>&undefined;</Tag></Measurement>",
        "<Measurement><?note?></Measurement>",
        QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)") +
            "<Measurement><Tag>\xf1</Tag></Measurement>",
        "\xef\xbb\xbf<Measurement />",
        "<Measurement xmlns='urn:other' />",
        "<Measurement><Tag xmlns:j='urn:j' j:kind='x'>x</Tag></Measurement>",
        root + "<Tag j:kind='x'>x</Tag></Measurement>",
        root + "<i:Tag>x</i:Tag></Measurement>",
        root + "<Tag kind='a\nb'>x</Tag></Measurement>",
        root + "<Tag kind='a' kind='b'>x</Tag></Measurement>",
        root + "<Tag i:nil='true' i:nil='true' /></Measurement>",
        "<Measurement xmlns:xml='urn:no' />",
        "<Measurement xmlns:j='urn:a b' />",
        "<Measurement><Tag>x]]>y</Tag></Measurement>",
        "<Measurement><Tag>\xc0\xaf</Tag></Measurement>",
        "<Measurement><Tag>\xed\xa0\x80</Tag></Measurement>",
        "<Measurement><Tag>\xef\xbf\xbf</Tag></Measurement>",
        "<Measurement><Tag>\x01</Tag></Measurement>",
        "<Measurement><Tag>x</Mode></Measurement>",
        "<Measurement><Tag a='1'b='2'>x</Tag></Measurement>",
        "<Measurement></Measurement><Measurement />",
        "<Measurement></Measurement> x",
        "<Measurement>" + QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200) +
            "</Measurement>",
        "<Measurement><Temperature>1e999</Temperature></Measurement>",
        " <?xml version=\"1.0\"?><Measurement />",
        "<Measurement>",
    };
    for (const QByteArray& document : documents) {
        MeasurementRecord scanned;
        // Only the return value counts here, so the id of the record is not cleared first.
        EXPECT_FALSE(ScanXmlInto(document, scanned)) << document.data();
        const auto expat = Outcome<MeasurementRecord>(document, true);
        const auto either = Outcome<MeasurementRecord>(document, false);
        // If the scan has set members before it gives up, they must not show in the result, which
        // has to be the same as when expat reads alone.
        EXPECT_EQ(either, expat) << document.data();
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
