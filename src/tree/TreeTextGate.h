#pragma once

#include "io/TextPort.h"

#include <functional>

// The tree controller's texts from driver entry and pairing. With the partner controller
// (equipment 'P') the tree port is never opened, so its texts are dropped instead of
// raising a closed-port error that would stop a driver's entry halfway.
class TreeTextGate : public TextPort
{
public:
    TreeTextGate(TextPort &tree, std::function<bool()> treeInUse) : m_tree(tree), m_treeInUse(std::move(treeInUse)) {}

    bool isOpen() const override { return m_tree.isOpen(); }
    void write(const QByteArray &bytes) override
    {
        if (m_treeInUse())
            m_tree.write(bytes);
    }

private:
    TextPort &m_tree;
    std::function<bool()> m_treeInUse;
};
