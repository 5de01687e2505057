/*
 * Serialises a juce::var tree to bank file JSON by recursion. write() starts writeValue() at
 * indentation 0; writeValue() picks the form by the var's type and hands arrays and objects to
 * writeArray() and writeObject(), which call writeValue() again for each child with two more
 * spaces. Strings and member names go through the same escaping loop, and doubles through
 * formatNumber(). Output goes straight to the stream in order, with nothing buffered.
 */
#include "presets/BankJsonWriter.h"

#include "engine/NumberText.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace
{
    constexpr const char* lineBreak = "\r\n";
    constexpr int indentStep = 2;
    constexpr int significantDigits = 20;

    void writeSpaces (juce::OutputStream& out, int count)
    {
        out.writeRepeatedByte (' ', (size_t) count);
    }

    void writeEscapedUnit (juce::OutputStream& out, juce::uint32 unit)
    {
        out << "\\u" << juce::String::toHexString ((int) unit).paddedLeft ('0', 4);
    }

    void writeEscaped (juce::OutputStream& out, juce::String::CharPointerType text)
    {
        for (;;)
        {
            const auto c = text.getAndAdvance();

            switch (c)
            {
                case 0:    return;
                case '"':  out << "\\\""; break;
                case '\\': out << "\\\\"; break;
                case '\a': out << "\\a";  break;
                case '\b': out << "\\b";  break;
                case '\f': out << "\\f";  break;
                case '\t': out << "\\t";  break;
                case '\r': out << "\\r";  break;
                case '\n': out << "\\n";  break;

                default:
                    // Only printable ASCII is written raw; DEL, other control characters and every
                    // non-ASCII character are escaped.
                    if (c >= 32 && c < 127)
                    {
                        out.writeByte ((char) c);
                    }
                    else if ((juce::uint32) c > 0xffff)
                    {
                        const auto offset = (juce::uint32) c - 0x10000;
                        writeEscapedUnit (out, 0xd800 + (offset >> 10));
                        writeEscapedUnit (out, 0xdc00 + (offset & 0x3ff));
                    }
                    else
                    {
                        writeEscapedUnit (out, (juce::uint32) c);
                    }
                    break;
            }
        }
    }

    std::string formatScientific (double value, int precision)
    {
        std::ostringstream stream;
        // The classic locale keeps '.' as the separator whatever locale the host has set.
        stream.imbue (std::locale::classic());
        // With std::scientific the precision counts digits after the point, so 19 yields 20
        // significant digits.
        stream.precision (precision);
        stream << std::scientific << value;
        return stream.str();
    }

    std::string dropTrailingMantissaZeros (const std::string& scientificText)
    {
        const auto exponentStart = scientificText.find ('e');
        auto mantissa = scientificText.substr (0, exponentStart);

        if (mantissa.find ('.') != std::string::npos)
        {
            // Only zeros after the point are stripped, along with a point left bare, so
            // 1.0000000000000000000e+20 becomes 1e+20.
            mantissa.erase (mantissa.find_last_not_of ('0') + 1);

            if (mantissa.back() == '.')
                mantissa.pop_back();
        }

        return mantissa + scientificText.substr (exponentStart);
    }
}

void BankJsonWriter::write (juce::OutputStream& out, const juce::var& value)
{
    writeValue (out, value, 0);
}

juce::String BankJsonWriter::toText (const juce::var& value)
{
    juce::MemoryOutputStream out;
    write (out, value);
    return out.toUTF8();
}

juce::String BankJsonWriter::formatNumber (double value)
{
    if (! std::isfinite (value))
        return "null";

    auto text = NumberText::general (value, significantDigits).toStdString();

    const auto looksLikeInteger = text.find_first_of (".e") == std::string::npos;

    // If 2^63 comes out as the plain digits 9223372036854775808, too long for the parser's integer
    // reading, it becomes 9.223372036854775808e+18 instead.
    if (looksLikeInteger && std::abs (value) >= 0x1p63)
        text = dropTrailingMantissaZeros (formatScientific (value, significantDigits - 1));

    return juce::String (text);
}

juce::String BankJsonWriter::escapeString (const juce::String& text)
{
    juce::MemoryOutputStream out;
    writeEscaped (out, text.getCharPointer());
    return out.toUTF8();
}

void BankJsonWriter::writeValue (juce::OutputStream& out, const juce::var& value, int indent)
{
    // Strings are quoted with the same escapes as member names; void becomes null, while undefined
    // is written as the bare word undefined.
    if (value.isString())
    {
        out.writeByte ('"');
        writeEscaped (out, value.toString().getCharPointer());
        out.writeByte ('"');
    }
    else if (value.isVoid())
    {
        out << "null";
    }
    else if (value.isUndefined())
    {
        out << "undefined";
    }
    else if (value.isBool())
    {
        out << (static_cast<bool> (value) ? "true" : "false");
    }
    else if (value.isInt() || value.isInt64())
    {
        // Both integer kinds go through 64 bits, so a plain int prints without loss.
        out << juce::String (static_cast<juce::int64> (value));
    }
    else if (value.isDouble())
    {
        out << formatNumber (static_cast<double> (value));
    }
    else if (const auto* array = value.getArray())
    {
        writeArray (out, *array, indent);
    }
    else if (auto* object = value.getDynamicObject())
    {
        writeObject (out, *object, indent);
    }
    else
    {
        // Methods, binary data and foreign objects have no JSON form.
        out << "null";
    }
}

void BankJsonWriter::writeArray (juce::OutputStream& out, const juce::Array<juce::var>& array, int indent)
{
    out.writeByte ('[');

    // An empty array stays on one line as [], with no line break or indentation inside.
    if (! array.isEmpty())
    {
        out << lineBreak;

        for (int i = 0; i < array.size(); ++i)
        {
            writeSpaces (out, indent + indentStep);
            writeValue (out, array.getReference (i), indent + indentStep);

            if (i < array.size() - 1)
                out.writeByte (',');

            out << lineBreak;
        }

        writeSpaces (out, indent);
    }

    out.writeByte (']');
}

void BankJsonWriter::writeObject (juce::OutputStream& out, juce::DynamicObject& object, int indent)
{
    const auto& properties = object.getProperties();

    out.writeByte ('{');
    // The line break is written even with no members, so an empty object spans two lines, its
    // closing brace at the parent's indentation.
    out << lineBreak;

    for (int i = 0; i < properties.size(); ++i)
    {
        writeSpaces (out, indent + indentStep);
        out.writeByte ('"');
        writeEscaped (out, properties.getName (i).toString().getCharPointer());
        out << "\": ";
        writeValue (out, *properties.getVarPointerAt (i), indent + indentStep);

        if (i < properties.size() - 1)
            out.writeByte (',');

        out << lineBreak;
    }

    writeSpaces (out, indent);
    out.writeByte ('}');
}
