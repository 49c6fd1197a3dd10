/*
 * Asks the postal-code service for addresses and turns its XML replies into TEndereco values.
 * BuscaPorCep and BuscaPorEndereco each build a path, fetch it through pede and hand the body to
 * the matching LeResposta function, which parses it with leDocumento. Network errors, statuses
 * other than 200 and unreadable replies surface as ErroServicoCep, whereas an empty optional means
 * the service itself answered with its error mark. No state is kept between calls.
 */
#include "registers/ServicoDeCep.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/Geral.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace qrv::registers {

namespace {

const QString kSecao = QStringLiteral("ServicoDeCEP");

// The largest reply read: a list of addresses of a whole city's street names stays far below it.
constexpr qint64 kTamanhoMaximoDaResposta = 1024 * 1024;
// The deepest nesting of elements read: the replies go four levels down (xmlcep, enderecos, endereco,
// cep); a deeper one is no reply of the service.
constexpr int kProfundidadeMaxima = 32;

// The elements of the reply, each with its name, its own text and its child elements, kept side by
// side in one list (children by position): neither building, copying nor freeing the tree recurses.
class DocumentoXml {
public:
    struct No {
        QString nome;
        QString texto;
        std::vector<std::size_t> filhos;
    };
    // The root is the first element.
    explicit DocumentoXml(std::vector<No> nos) : m_nos(std::move(nos)) {}

    // Needs at least one element; leDocumento returns a document only after a root was opened and
    // closed.
    const No& raiz() const { return m_nos.front(); }
    const No& no(std::size_t i) const { return m_nos[i]; }
    // Looks at direct children only and returns the first of that name. The pointer leads into
    // m_nos, so it must not outlive the document.
    const No* filho(const No& pai, const QString& nome) const {
        for (const std::size_t f : pai.filhos)
            if (m_nos[f].nome == nome) return &m_nos[f];
        return nullptr;
    }
    // A missing child and an empty one both give an empty string; use filho where the difference
    // matters.
    QString textoDe(const No& pai, const QString& nome) const {
        const No* f = filho(pai, nome);
        return f ? f->texto.trimmed() : QString();
    }

private:
    std::vector<No> m_nos;
};

ErroServicoCep respostaInvalida() {
    return ErroServicoCep(QStringLiteral("O serviço de CEP devolveu uma resposta que não pôde ser lida."));
}

// Reads the document into its elements. A DTD, an entity reference or anything not well formed
// makes the reply unreadable; one nested deeper than kProfundidadeMaxima is refused.
DocumentoXml leDocumento(const QByteArray& xml) {
    QXmlStreamReader leitor(xml);
    std::vector<DocumentoXml::No> nos;
    // Holds positions in nos rather than pointers, because nos may move its elements as it grows.
    std::vector<std::size_t> abertos;  // the elements not yet closed, outermost first
    bool raizFechada = false;
    while (!leitor.atEnd()) {
        // The entities predefined by XML, such as the ampersand's, are resolved by the reader and
        // arrive as Characters.
        switch (leitor.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: throw respostaInvalida();
            case QXmlStreamReader::StartElement:
                if (raizFechada) throw respostaInvalida();
                // Checked before the element is added: 32 may be open at once, and the 33rd start
                // is refused.
                if (abertos.size() >= static_cast<std::size_t>(kProfundidadeMaxima))
                    throw ErroServicoCep(QStringLiteral("O serviço de CEP devolveu uma resposta com mais de %1 níveis "
                                                        "de elementos, que foi recusada.")
                                             .arg(kProfundidadeMaxima));
                // nos.size() is the position the new element is about to take, so linking and
                // opening come before the append. The root gets 0; its first child gets 1 and is
                // noted in the root's filhos.
                if (!abertos.empty()) nos[abertos.back()].filhos.push_back(nos.size());
                abertos.push_back(nos.size());
                nos.push_back(DocumentoXml::No{leitor.name().toString(), {}, {}});
                break;
            case QXmlStreamReader::Characters:
                // One element's text may come in several pieces, hence the appending. Text between
                // child elements gathers in the parent too.
                if (!abertos.empty()) nos[abertos.back()].texto += leitor.text();
                break;
            case QXmlStreamReader::EndElement:
                if (abertos.empty()) throw respostaInvalida();
                abertos.pop_back();
                raizFechada = abertos.empty();
                break;
            default: break;
        }
    }
    // The loop also ends on a parse error, so this check tells a complete document from a broken
    // or empty one.
    if (leitor.hasError() || !raizFechada) throw respostaInvalida();
    return DocumentoXml(std::move(nos));
}

// The values follow the field order of TEndereco, with localidade filling Cidade.
TEndereco enderecoDe(const DocumentoXml& doc, const DocumentoXml::No& no, const QString& cep) {
    return TEndereco{doc.textoDe(no, QStringLiteral("logradouro")), doc.textoDe(no, QStringLiteral("bairro")),
                     doc.textoDe(no, QStringLiteral("localidade")), doc.textoDe(no, QStringLiteral("uf")),
                     doc.textoDe(no, QStringLiteral("complemento")), cep};
}

QString codifica(const QString& texto) { return QString::fromLatin1(net::percentEncode(texto.toUtf8(), false)); }

QByteArray pede(const ConfiguracaoCep& config, const QString& caminho) {
    // Trailing slashes go because each path starts with its own.
    QString base = config.endereco.trimmed();
    while (base.endsWith('/')) base.chop(1);
    net::HttpRequest pedido;
    pedido.url = (base + caminho).toUtf8();
    pedido.maxResponseBytes = kTamanhoMaximoDaResposta;
    // Both conditions must hold: https to a loopback host is not flagged as local.
    const bool local = QUrl(base).scheme() == QLatin1String("http") && net::isLoopbackHost(QUrl(base).host());
    net::HttpResponse resposta;
    // Network errors are rethrown as ErroServicoCep, so callers have one type to catch.
    try {
        resposta = net::performHttp(pedido, config.conexao, local, QStringLiteral("o serviço de CEP"));
    } catch (const net::NetError& e) {
        throw ErroServicoCep(e.message());
    }
    if (resposta.status != 200)
        throw ErroServicoCep(QStringLiteral("O serviço de CEP respondeu com erro (HTTP %1).").arg(resposta.status));
    return resposta.body;
}

}  // namespace

ErroServicoCep::ErroServicoCep(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

ConfiguracaoCep ConfiguracaoCep::DasConfiguracoes(const TGeral& geral) {
    ConfiguracaoCep c;
    // Without a settings file the defaults of the struct stay.
    if (geral.Ini) {
        c.endereco = geral.Ini->readString(kSecao, QStringLiteral("Endereco"), c.endereco);
        c.paginaDeBusca = geral.Ini->readString(kSecao, QStringLiteral("PaginaDeBusca"), c.paginaDeBusca);
    }
    c.conexao = app::OpcoesDeConexao(geral, 5000, 15000);
    return c;
}

// Keeps just the digits: "01310-100" becomes "/ws/01310100/xml/".
QString CaminhoPorCep(const QString& cep) {
    QString digitos;
    for (const QChar c : cep)
        if (c.isDigit()) digitos += c;
    return QStringLiteral("/ws/") + codifica(digitos) + QStringLiteral("/xml/");
}

QString CaminhoPorEndereco(const QString& uf, const QString& cidade, const QString& palavra) {
    return QStringLiteral("/ws/") + codifica(uf) + '/' + codifica(cidade) + '/' + codifica(palavra + QStringLiteral("   ")) +
           QStringLiteral("/xml/");
}

std::optional<TEndereco> LeRespostaPorCep(const QByteArray& xml) {
    const DocumentoXml doc = leDocumento(xml);
    const DocumentoXml::No& raiz = doc.raiz();
    // Tested before the fields, since an error reply without cep and logradouro would otherwise be
    // thrown out as unreadable.
    if (doc.textoDe(raiz, QStringLiteral("erro")) == QLatin1String("true")) return std::nullopt;
    // One of the two elements is enough, even when empty.
    if (!doc.filho(raiz, QStringLiteral("cep")) && !doc.filho(raiz, QStringLiteral("logradouro"))) throw respostaInvalida();
    return enderecoDe(doc, raiz, doc.textoDe(raiz, QStringLiteral("cep")));
}

std::optional<std::vector<TEndereco>> LeRespostaPorEndereco(const QByteArray& xml) {
    const DocumentoXml doc = leDocumento(xml);
    std::vector<TEndereco> enderecos;
    // A root without children is a valid search with no results: an empty list, not an empty
    // optional.
    if (doc.raiz().filhos.empty()) return enderecos;
    // The first child is taken whatever its name; it is either the error mark or the list.
    const DocumentoXml::No& lista = doc.no(doc.raiz().filhos.front());
    if (lista.texto.trimmed() == QLatin1String("true")) return std::nullopt;
    for (const std::size_t i : lista.filhos) {
        const DocumentoXml::No& item = doc.no(i);
        enderecos.push_back(enderecoDe(doc, item, doc.textoDe(item, QStringLiteral("cep"))));
    }
    return enderecos;
}

std::optional<TEndereco> BuscaPorCep(const ConfiguracaoCep& config, const QString& cep) {
    return LeRespostaPorCep(pede(config, CaminhoPorCep(cep)));
}

std::optional<std::vector<TEndereco>> BuscaPorEndereco(const ConfiguracaoCep& config, const QString& uf,
                                                       const QString& cidade, const QString& palavra) {
    return LeRespostaPorEndereco(pede(config, CaminhoPorEndereco(uf, cidade, palavra)));
}

}  // namespace qrv::registers
