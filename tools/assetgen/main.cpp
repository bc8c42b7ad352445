// Draws the program's pictures and writes them into a source tree:
//   assets/images/kestrov-icon.png    the mark, 256 x 256 with alpha
//   assets/images/kestrov-train.webp  the hero picture
//   host/resources/kestrov.ico        the mark at the executable's seven icon sizes
// Usage: kv_assetgen <source-root>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/assetgen/encoders.h"
#include "tools/assetgen/kestrel_mark.h"
#include "tools/assetgen/night_train.h"

namespace {

namespace fs = std::filesystem;
using kv::assetgen::Bytes;

bool write_file(const fs::path& path, const Bytes& bytes) {
  if (bytes.empty()) {
    std::fprintf(stderr, "kv_assetgen: nothing encoded for %s\n", path.string().c_str());
    return false;
  }
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "kv_assetgen: cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("wrote %s (%zu bytes)\n", path.string().c_str(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kv_assetgen <source-root>\n");
    return 2;
  }
  const fs::path root = argv[1];
  using namespace kv::assetgen;

  // 16-48 cover the small icon at 100-250 % display scale and the 48 px shell icon; 256 is
  // the large view of Explorer.
  std::vector<Sheet> icon_sizes;
  for (int size : {16, 20, 24, 32, 40, 48, 256}) icon_sizes.push_back(draw_kestrel_mark(size));

  bool ok = write_file(root / "assets/images/kestrov-icon.png", encode_png(draw_kestrel_mark(256)));
  ok = write_file(root / "assets/images/kestrov-train.webp", encode_webp(draw_night_train(), 82)) && ok;
  ok = write_file(root / "host/resources/kestrov.ico", encode_ico(icon_sizes)) && ok;
  return ok ? 0 : 1;
}
