/*
 * Computes SHA-256 with OpenSSL's EVP calls, over bytes in memory or a file. Both routes set up a
 * context, feed it, then call Final, which closes the digest and has Hex spell it out; the context
 * takes no more data after that.
 */
#include "game/shell/BundleDigest.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <fstream>
#include <memory>

namespace qm {

namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

std::string Hex(const unsigned char* d, unsigned n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned i = 0; i < n; ++i) {
        // High half first: byte 0xAF becomes "af".
        out += kDigits[d[i] >> 4];
        out += kDigits[d[i] & 15];
    }
    return out;
}

std::string Final(EVP_MD_CTX* ctx) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned n = 0;
    EVP_DigestFinal_ex(ctx, md.data(), &n);
    return Hex(md.data(), n);
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    MdCtx ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
    EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
    return Final(ctx.get());
}

std::optional<std::string> Sha256OfFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    MdCtx ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
    std::array<char, 64 * 1024> buf{};
    while (in) {
        in.read(buf.data(), buf.size());
        // The last read often falls short and sets the fail state, yet its bytes count: a
        // 100000-byte file is fed as 65536, then 34464.
        if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<std::size_t>(in.gcount()));
    }
    // End of file also ends the loop; bad() singles out a real read error.
    if (in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return Final(ctx.get());
}

}  // namespace qm
