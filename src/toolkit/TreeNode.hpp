// One node of the frame tree: a value and its children in ascending key
// order, children with equal keys in the order they were added. The key of
// a child is its value's z-order at the moment it is added.
//
// A node knows its parent node so that a subtree can be detached. Walks take
// a copy of the children (Children) so that callbacks may change the tree
// while a walk runs.
#pragma once

#include <map>
#include <vector>

template <typename T>
class TreeNode {
public:
    explicit TreeNode(T value) : value_(value) {}
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    virtual ~TreeNode() = default;

    T GetValue() const { return value_; }
    TreeNode* GetParentNode() const { return parent_; }

    // Adds the node under its value's current z-order, after the children of
    // the same key; the node has no parent. A null node or a node without a
    // value is not added.
    void AddChild(TreeNode* node)
    {
        if (!node || !node->value_)
            return;
        node->key_ = node->value_->GetZOrder();
        children_.insert({node->key_, node});
        node->parent_ = this;
    }

    // Takes out the node's child entry, looked for only under the key it
    // was added with (a node is added only while it has no parent, so that
    // is its one entry): a board of many blocks is not walked. The node
    // itself stays.
    void RemoveChild(TreeNode* node)
    {
        if (!node)
            return;
        const auto [first, last] = children_.equal_range(node->key_);
        for (auto it = first; it != last; ++it) {
            if (it->second == node) {
                node->parent_ = nullptr;
                children_.erase(it);
                return;
            }
        }
    }

    // Takes out every child entry; the child nodes stay, without a parent.
    void Clear()
    {
        for (auto& entry : children_)
            entry.second->parent_ = nullptr;
        children_.clear();
    }

    // The children now, in walk order.
    std::vector<TreeNode*> Children() const
    {
        std::vector<TreeNode*> nodes;
        nodes.reserve(children_.size());
        for (const auto& entry : children_)
            nodes.push_back(entry.second);
        return nodes;
    }

    std::size_t ChildCount() const { return children_.size(); }

private:
    T value_;
    TreeNode* parent_ = nullptr;
    // The key of its entry under its parent.
    int key_ = 0;
    std::multimap<int, TreeNode*> children_;
};
