#include "registers/ServicoDeCep.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/Geral.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace qrv::cep {

namespace {

const QString kSecao = QStringLiteral("ServicoDeCEP");

// An element of the reply: its name, its own text and its child elements.
struct NoXml {
    QString nome;
    QString texto;
    std::vector<NoXml> filhos;

    const NoXml* filho(const QString& n) const {
        for (const NoXml& f : filhos)
            if (f.nome == n) return &f;
        return nullptr;
    }
    QString textoDe(const QString& n) const {
        const NoXml* f = filho(n);
        return f ? f->texto.trimmed() : QString();
    }
};

ErroServicoCep respostaInvalida() {
    return ErroServicoCep(QStringLiteral("O serviço de CEP devolveu uma resposta que não pôde ser lida."));
}

// Reads the document into its element tree. A DTD, an entity reference or anything not well formed
// makes the reply unreadable.
NoXml leDocumento(const QByteArray& xml) {
    QXmlStreamReader leitor(xml);
    std::vector<NoXml> pilha;
    std::optional<NoXml> raiz;
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: throw respostaInvalida();
            case QXmlStreamReader::StartElement: pilha.push_back(NoXml{leitor.name().toString(), {}, {}}); break;
            case QXmlStreamReader::Characters:
                if (!pilha.empty()) pilha.back().texto += leitor.text();
                break;
            case QXmlStreamReader::EndElement: {
                if (pilha.empty()) throw respostaInvalida();
                NoXml pronto = std::move(pilha.back());
                pilha.pop_back();
                if (pilha.empty())
                    raiz = std::move(pronto);
                else
                    pilha.back().filhos.push_back(std::move(pronto));
                break;
            }
            default: break;
        }
    }
    if (leitor.hasError() || !raiz) throw respostaInvalida();
    return *raiz;
}

TEndereco enderecoDe(const NoXml& no, const QString& cep) {
    return TEndereco{no.textoDe(QStringLiteral("logradouro")), no.textoDe(QStringLiteral("bairro")),
                     no.textoDe(QStringLiteral("localidade")), no.textoDe(QStringLiteral("uf")),
                     no.textoDe(QStringLiteral("complemento")), cep};
}

QString codifica(const QString& texto) { return QString::fromLatin1(net::percentEncode(texto.toUtf8(), false)); }

QByteArray pede(const ConfiguracaoCep& config, const QString& caminho) {
    QString base = config.endereco.trimmed();
    while (base.endsWith('/')) base.chop(1);
    net::HttpRequest pedido;
    pedido.url = (base + caminho).toUtf8();
    const bool local = QUrl(base).scheme() == QLatin1String("http") && net::isLoopbackHost(QUrl(base).host());
    net::HttpResponse resposta;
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
    if (geral.Ini) {
        c.endereco = geral.Ini->readString(kSecao, QStringLiteral("Endereco"), c.endereco);
        c.paginaDeBusca = geral.Ini->readString(kSecao, QStringLiteral("PaginaDeBusca"), c.paginaDeBusca);
    }
    c.conexao = rede::OpcoesDeConexao(geral, 5000, 15000);
    return c;
}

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
    const NoXml raiz = leDocumento(xml);
    if (raiz.textoDe(QStringLiteral("erro")) == QLatin1String("true")) return std::nullopt;
    if (!raiz.filho(QStringLiteral("cep")) && !raiz.filho(QStringLiteral("logradouro"))) throw respostaInvalida();
    return enderecoDe(raiz, raiz.textoDe(QStringLiteral("cep")));
}

std::optional<std::vector<TEndereco>> LeRespostaPorEndereco(const QByteArray& xml) {
    const NoXml raiz = leDocumento(xml);
    std::vector<TEndereco> enderecos;
    if (raiz.filhos.empty()) return enderecos;
    const NoXml& lista = raiz.filhos.front();
    if (lista.texto.trimmed() == QLatin1String("true")) return std::nullopt;
    for (const NoXml& item : lista.filhos) enderecos.push_back(enderecoDe(item, item.textoDe(QStringLiteral("cep"))));
    return enderecos;
}

std::optional<TEndereco> BuscaPorCep(const ConfiguracaoCep& config, const QString& cep) {
    return LeRespostaPorCep(pede(config, CaminhoPorCep(cep)));
}

std::optional<std::vector<TEndereco>> BuscaPorEndereco(const ConfiguracaoCep& config, const QString& uf,
                                                       const QString& cidade, const QString& palavra) {
    return LeRespostaPorEndereco(pede(config, CaminhoPorEndereco(uf, cidade, palavra)));
}

}  // namespace qrv::cep
