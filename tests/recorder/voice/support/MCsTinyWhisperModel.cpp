#include "MCsTinyWhisperModel.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <qfloat16.h>

#include <vector>

namespace {
// Fixed hyper-parameters (the widths and layer counts come from the Shape). A
// multilingual vocabulary (51865) so language codes such as "zh" are accepted;
// 4 encoder layers make whisper.cpp call it "tiny".
constexpr int kVocab = 51865;
constexpr int kAudioCtx = 1500;
constexpr int kTextCtx = 448;
constexpr int kMels = 80;
constexpr int kFft = 201;
constexpr int kFtypeF16 = 1;
constexpr int kTypeF32 = 0;
constexpr int kTypeF16 = 1;
constexpr int kTextTokens = 50257; // tokens stored in the file; the rest are special

// Special token ids of a multilingual vocabulary of 99 languages.
constexpr int kTokTranscribe = 50359;
constexpr int kTokEot = 50257;
constexpr int kTokBeg = 50364;
constexpr int kTokTsStart = kTokBeg;        // <|0.00|>
constexpr int kTokTsEnd = kTokBeg + 100;    // <|2.00|>
constexpr int kTokText = 1000;              // " hello world"
constexpr int kTokBlank = 220;              // " ": whisper looks it up by text

// The decoder is a bigram machine: attention adds nothing, the MLP of the
// first layer maps the "input key" of the current token (dimensions from 0 in
// the first half of the state) to the "output key" of the wanted next token
// (the same dimensions in the second half), later layers add nothing, and the
// final layer norm keeps only the output keys, so the logits rank that next
// token first.
struct ChainLink { int token; int key; int next; };
constexpr ChainLink kChain[] = {
    {kTokTranscribe, 0, kTokTsStart},
    {kTokTsStart, 1, kTokText},
    {kTokText, 2, kTokTsEnd},
    {kTokTsEnd, 3, kTokEot},
    {kTokEot, 4, -1},
};
constexpr float kOutScale = 3.0f;
constexpr float kMlpGain = 3.0f;

int keyOf(int token)
{
    for (const auto &l : kChain)
        if (l.token == token)
            return l.key;
    return -1;
}

class Writer
{
public:
    explicit Writer(QFile &f) : m_f(f) {}
    void i32(qint32 v) { v = qToLittleEndian(v); m_ok &= m_f.write(reinterpret_cast<const char *>(&v), 4) == 4; }
    void f32(float v)
    {
        quint32 u;
        memcpy(&u, &v, 4);
        u = qToLittleEndian(u);
        m_ok &= m_f.write(reinterpret_cast<const char *>(&u), 4) == 4;
    }
    void bytes(const QByteArray &b) { m_ok &= m_f.write(b) == b.size(); }
    void tensor(const char *name, std::vector<int> ne, const std::vector<float> &data, bool f16)
    {
        i32(int(ne.size()));
        i32(int(strlen(name)));
        i32(f16 ? kTypeF16 : kTypeF32);
        for (int d : ne)
            i32(d);
        bytes(QByteArray(name));
        QByteArray raw;
        raw.resize(qsizetype(data.size()) * (f16 ? 2 : 4));
        char *p = raw.data();
        for (float v : data) {
            if (f16) {
                qfloat16 h(v);
                quint16 u;
                memcpy(&u, &h, 2);
                qToLittleEndian(u, p);
                p += 2;
            } else {
                quint32 u;
                memcpy(&u, &v, 4);
                qToLittleEndian(u, p);
                p += 4;
            }
        }
        bytes(raw);
    }
    bool ok() const { return m_ok; }

private:
    QFile &m_f;
    bool m_ok = true;
};

std::vector<float> randoms(size_t n, float scale, QRandomGenerator &rng)
{
    std::vector<float> v(n);
    for (auto &x : v)
        x = float((rng.generateDouble() * 2.0 - 1.0) * scale);
    return v;
}
std::vector<float> filled(size_t n, float value) { return std::vector<float>(n, value); }
} // namespace

bool MCsTinyWhisperModel::write(const QString &path, QString *error)
{
    return write(path, Shape{}, error);
}

bool MCsTinyWhisperModel::write(const QString &path, const Shape &shape, QString *error)
{
    const int heads = shape.heads;
    const int audioLayers = shape.audioLayers;
    const int textLayers = shape.textLayers;
    const int half = shape.state / 2;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QRandomGenerator rng(20261214);
    Writer w(f);
    w.i32(0x67676d6c); // "ggml"
    for (int v : {kVocab, kAudioCtx, shape.state, heads, audioLayers, kTextCtx, shape.state, heads, textLayers, kMels,
                  kFtypeF16})
        w.i32(v);

    w.i32(kMels);
    w.i32(kFft);
    for (int i = 0; i < kMels * kFft; ++i)
        w.f32(((i % kFft) / 2 == i / kFft) ? 1.0f : 0.0f);

    w.i32(kTextTokens);
    for (int i = 0; i < kTextTokens; ++i) {
        const QByteArray word = i == kTokText    ? QByteArray(kText)
                               : i == kTokBlank ? QByteArray(" ")
                                                : QByteArray("t") + QByteArray::number(i);
        w.i32(int(word.size()));
        w.bytes(word);
    }

    const int s = shape.state;
    const float r = 0.02f;
    w.tensor("encoder.positional_embedding", {s, kAudioCtx}, randoms(size_t(s) * kAudioCtx, r, rng), false);
    w.tensor("encoder.conv1.weight", {3, kMels, s}, randoms(3 * kMels * s, r, rng), true);
    w.tensor("encoder.conv1.bias", {1, s}, filled(s, 0), false);
    w.tensor("encoder.conv2.weight", {3, s, s}, randoms(3 * s * s, r, rng), true);
    w.tensor("encoder.conv2.bias", {1, s}, filled(s, 0), false);
    w.tensor("encoder.ln_post.weight", {s}, filled(s, 1), false);
    w.tensor("encoder.ln_post.bias", {s}, filled(s, 0), false);
    for (int l = 0; l < audioLayers; ++l) {
        auto n = [l](const char *leaf) { return QByteArray("encoder.blocks.") + QByteArray::number(l) + "." + leaf; };
        w.tensor(n("mlp_ln.weight"), {s}, filled(s, 1), false);
        w.tensor(n("mlp_ln.bias"), {s}, filled(s, 0), false);
        w.tensor(n("mlp.0.weight"), {s, 4 * s}, randoms(4 * s * s, r, rng), true);
        w.tensor(n("mlp.0.bias"), {4 * s}, filled(4 * s, 0), false);
        w.tensor(n("mlp.2.weight"), {4 * s, s}, randoms(4 * s * s, r, rng), true);
        w.tensor(n("mlp.2.bias"), {s}, filled(s, 0), false);
        w.tensor(n("attn_ln.weight"), {s}, filled(s, 1), false);
        w.tensor(n("attn_ln.bias"), {s}, filled(s, 0), false);
        w.tensor(n("attn.query.weight"), {s, s}, randoms(s * s, r, rng), true);
        w.tensor(n("attn.query.bias"), {s}, filled(s, 0), false);
        w.tensor(n("attn.key.weight"), {s, s}, randoms(s * s, r, rng), true);
        w.tensor(n("attn.value.weight"), {s, s}, randoms(s * s, r, rng), true);
        w.tensor(n("attn.value.bias"), {s}, filled(s, 0), false);
        w.tensor(n("attn.out.weight"), {s, s}, randoms(s * s, r, rng), true);
        w.tensor(n("attn.out.bias"), {s}, filled(s, 0), false);
    }

    // Token embedding: row t holds the input key of t (first half) and its
    // output key (second half), zero for tokens outside the chain.
    std::vector<float> te(size_t(kVocab) * s, 0.0f);
    for (const auto &l : kChain) {
        te[size_t(l.token) * s + l.key] = 1.0f;
        te[size_t(l.token) * s + half + l.key] = kOutScale;
    }
    w.tensor("decoder.positional_embedding", {s, kTextCtx}, filled(size_t(s) * kTextCtx, 0), false);
    w.tensor("decoder.token_embedding.weight", {s, kVocab}, te, true);
    std::vector<float> lnw(s, 0.0f);
    for (int i = half; i < s; ++i)
        lnw[i] = 1.0f;
    w.tensor("decoder.ln.weight", {s}, lnw, false);
    w.tensor("decoder.ln.bias", {s}, filled(s, 0), false);

    // MLP: hidden unit k fires on input key k and writes the output key of
    // the next token. Weight layouts are [out][in] (ggml ne = {in, out}).
    std::vector<float> w1(size_t(4 * s) * s, 0.0f), w2(size_t(s) * 4 * s, 0.0f);
    for (const auto &l : kChain) {
        if (l.next < 0)
            continue;
        w1[size_t(l.key) * s + l.key] = kMlpGain;
        w2[size_t(half + keyOf(l.next)) * (4 * s) + l.key] = kMlpGain;
    }
    const auto zeros = filled(size_t(s) * s, 0);
    const auto mlpZeros = filled(size_t(4 * s) * s, 0);
    for (int l = 0; l < textLayers; ++l) {
        auto n = [l](const char *leaf) { return QByteArray("decoder.blocks.") + QByteArray::number(l) + "." + leaf; };
        w.tensor(n("mlp_ln.weight"), {s}, filled(s, 1), false);
        w.tensor(n("mlp_ln.bias"), {s}, filled(s, 0), false);
        w.tensor(n("mlp.0.weight"), {s, 4 * s}, l == 0 ? w1 : mlpZeros, true);
        w.tensor(n("mlp.0.bias"), {4 * s}, filled(4 * s, 0), false);
        w.tensor(n("mlp.2.weight"), {4 * s, s}, l == 0 ? w2 : mlpZeros, true);
        w.tensor(n("mlp.2.bias"), {s}, filled(s, 0), false);
        for (const char *attn : {"attn", "cross_attn"}) {
            auto a = [&](const char *leaf) { return n(attn) + leaf; };
            w.tensor(n(attn == QByteArray("attn") ? "attn_ln.weight" : "cross_attn_ln.weight"), {s}, filled(s, 1), false);
            w.tensor(n(attn == QByteArray("attn") ? "attn_ln.bias" : "cross_attn_ln.bias"), {s}, filled(s, 0), false);
            w.tensor(a(".query.weight"), {s, s}, randoms(s * s, r, rng), true);
            w.tensor(a(".query.bias"), {s}, filled(s, 0), false);
            w.tensor(a(".key.weight"), {s, s}, randoms(s * s, r, rng), true);
            w.tensor(a(".value.weight"), {s, s}, randoms(s * s, r, rng), true);
            w.tensor(a(".value.bias"), {s}, filled(s, 0), false);
            // Attention contributes nothing: the bigram above decides.
            w.tensor(a(".out.weight"), {s, s}, zeros, true);
            w.tensor(a(".out.bias"), {s}, filled(s, 0), false);
        }
    }
    f.close();
    if (!w.ok() || f.error() != QFile::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}
