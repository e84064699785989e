// Writes the texts made from the field and figure-kind tables (table_texts.h):
//   kestrin_table_texts fill TEMPLATE OUTPUT   the template with its @NAME@ lines filled in
//   kestrin_table_texts documents SOURCE_DIR   rewrites the field tables between the documents'
//                                              markers
// The build runs the first for the Python stub and the TypeScript declarations; the target
// field_documents runs the second.

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "table_texts/table_texts.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written in full or not at all: a failed run leaves no half-written file for the build.
void WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            throw std::runtime_error(temporary + ": cannot be written");
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        throw std::runtime_error(path + ": cannot be written");
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "fill" && argc == 4) {
            WriteFile(argv[3], kestrin::FilledTemplate(ReadFile(argv[2])));
            return 0;
        }
        if (mode == "documents" && argc == 3) {
            for (const kestrin::FieldDocument& document : kestrin::FieldDocuments()) {
                const std::string path = std::string(argv[2]) + "/" + std::string(document.path);
                const std::string text = ReadFile(path);
                const std::string generated = kestrin::WithGeneratedText(document, text);
                if (generated != text) {
                    WriteFile(path, generated);
                    std::printf("%s: field table rewritten\n", std::string(document.path).c_str());
                }
            }
            return 0;
        }
        std::fputs(
            "usage: kestrin_table_texts fill TEMPLATE OUTPUT\n"
            "       kestrin_table_texts documents SOURCE_DIR\n",
            stderr);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrin_table_texts: %s\n", error.what());
        return 1;
    }
}
