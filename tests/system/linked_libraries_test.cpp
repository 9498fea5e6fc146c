// The libraries each built program carries or asks the loader for: the image libraries only where
// charts are drawn, and no loader at all for a program linked whole.
#include <elf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A 64-bit ELF file read whole, with its header; ok is false when the file is none.
struct ElfFile {
  std::string bytes;
  Elf64_Ehdr eh{};
  bool ok = false;

  explicit ElfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ok = bytes.size() >= sizeof(Elf64_Ehdr) && bytes.compare(0, 4, ELFMAG) == 0 && bytes[EI_CLASS] == ELFCLASS64;
    if (ok) std::memcpy(&eh, bytes.data(), sizeof eh);
  }
  Elf64_Shdr section(std::size_t i) const {
    Elf64_Shdr sh{};
    const std::size_t at = eh.e_shoff + i * eh.e_shentsize;
    if (at + sizeof sh <= bytes.size()) std::memcpy(&sh, bytes.data() + at, sizeof sh);
    return sh;
  }
  // The string at offset of the string table a section links to, when it lies in the file.
  void add_string(std::vector<std::string>& names, const Elf64_Shdr& str, std::size_t offset) const {
    if (str.sh_offset + offset < bytes.size()) names.emplace_back(bytes.c_str() + str.sh_offset + offset);
  }
};

// The DT_NEEDED names of a 64-bit ELF file, read through its section headers; empty when it is none.
std::vector<std::string> needed_libraries(const std::string& path) {
  const ElfFile elf(path);
  std::vector<std::string> names;
  if (!elf.ok) return names;
  for (std::size_t i = 0; i < elf.eh.e_shnum; ++i) {
    const Elf64_Shdr dyn = elf.section(i);
    if (dyn.sh_type != SHT_DYNAMIC) continue;
    const Elf64_Shdr str = elf.section(dyn.sh_link);
    for (std::size_t at = dyn.sh_offset; at + sizeof(Elf64_Dyn) <= dyn.sh_offset + dyn.sh_size; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn d;
      std::memcpy(&d, elf.bytes.data() + at, sizeof d);
      if (d.d_tag == DT_NULL) break;
      if (d.d_tag == DT_NEEDED) elf.add_string(names, str, d.d_un.d_val);
    }
  }
  return names;
}

// The names in the symbol tables, the defined and the undefined alike: what a program linked whole
// carries, and what one linked to shared libraries takes from them.
std::vector<std::string> symbol_names(const std::string& path) {
  const ElfFile elf(path);
  std::vector<std::string> names;
  if (!elf.ok) return names;
  for (std::size_t i = 0; i < elf.eh.e_shnum; ++i) {
    const Elf64_Shdr table = elf.section(i);
    if (table.sh_type != SHT_SYMTAB && table.sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr str = elf.section(table.sh_link);
    for (std::size_t at = table.sh_offset;
         at + sizeof(Elf64_Sym) <= table.sh_offset + table.sh_size && at + sizeof(Elf64_Sym) <= elf.bytes.size();
         at += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      std::memcpy(&sym, elf.bytes.data() + at, sizeof sym);
      if (sym.st_name != 0) elf.add_string(names, str, sym.st_name);
    }
  }
  return names;
}

// Whether the program asks for a dynamic loader (a PT_INTERP header).
bool has_interpreter(const std::string& path) {
  const ElfFile elf(path);
  if (!elf.ok) return false;
  const Elf64_Ehdr& eh = elf.eh;
  const std::string& bytes = elf.bytes;
  for (std::size_t i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph{};
    const std::size_t at = eh.e_phoff + i * eh.e_phentsize;
    if (at + sizeof ph > bytes.size()) break;
    std::memcpy(&ph, bytes.data() + at, sizeof ph);
    if (ph.p_type == PT_INTERP) return true;
  }
  return false;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool needs(const std::vector<std::string>& libraries, const std::string& prefix) {
  return std::any_of(libraries.begin(), libraries.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

struct BuiltProgram {
  const char* program;
  bool charts;
};
constexpr BuiltProgram kPrograms[] = {
    {"zelmaro", false}, {"zelplot", true}, {"zmrecs", false}, {"zmtally", false}, {"zmfoods", false}};

TEST(LinkedLibraries, OnlyTheChartProgramCarriesTheImageEncoders) {
  const char* dir = std::getenv("ZEL_BUILD_DIR");
  if (dir == nullptr) GTEST_SKIP() << "ZEL_BUILD_DIR names the build";
  for (const BuiltProgram& p : kPrograms) {
    const std::vector<std::string> names = symbol_names(std::string(dir) + "/" + p.program);
    ASSERT_TRUE(has(names, "newterm")) << p.program << ": not read as a program";
    for (const char* encoder : {"png_create_write_struct", "sixel_encode"})
      EXPECT_EQ(has(names, encoder), p.charts) << p.program << " and " << encoder;
  }
}

TEST(LinkedLibraries, ProgramsLinkedWholeNeedNoLoaderTheOthersOnlyTheirOwnLibraries) {
  const char* dir = std::getenv("ZEL_BUILD_DIR");
  if (dir == nullptr) GTEST_SKIP() << "ZEL_BUILD_DIR names the build";
  for (const BuiltProgram& p : kPrograms) {
    const std::string path = std::string(dir) + "/" + p.program;
    const std::vector<std::string> libraries = needed_libraries(path);
    if (ZEL_STATIC_PROGRAMS) {
      EXPECT_FALSE(has_interpreter(path)) << p.program;
      EXPECT_TRUE(libraries.empty()) << p.program << " asks for " << libraries.front();
      continue;
    }
    ASSERT_TRUE(needs(libraries, "libncursesw.so")) << p.program << ": not read as a program";
    for (const char* image : {"libpng", "libsixel.so", "libz.so"}) {
      // zelplot reaches libz through libpng; it need not name it itself.
      if (p.charts && std::strcmp(image, "libz.so") == 0) continue;
      EXPECT_EQ(needs(libraries, image), p.charts) << p.program << " and " << image;
    }
  }
}

}  // namespace
