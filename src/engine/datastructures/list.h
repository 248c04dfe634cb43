// The engine's doubly linked list. Nodes come from a node factory chosen per instantiation:
// ListNodeFactory_Pool takes them from one Pool shared by every list of that instantiation
// (reserved for N + 1 nodes, sentinels included), ListNodeFactory_Dumb from the heap. The list
// is circular through a sentinel node; every node records the list that owns it, and every
// operation given a position checks that the position belongs to the list it is applied to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/datastructures/pool.h"
#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class T>
struct ListBase;

template <class T>
struct ListNode {
    ListNode* m_pNext = nullptr;
    ListNode* m_pPrev = nullptr;
    T m_Value;
    const ListBase<T>* m_pOwnerList = nullptr;

    ListNode(const T& value, const ListBase<T>* owner) : m_Value(value), m_pOwnerList(owner) {}
};

// What every list of one element type shares: its sentinel and its size. Nodes name their
// owner through it, so a walk can tell a list's sentinel whatever the list's factory.
template <class T>
struct ListBase {
    ListNode<T>* m_pRoot = nullptr;
    int32_t m_Size = 0;
    // Counts the changes of the list's shape (a node linked or unlinked, contents swapped), so
    // that an index kept beside the list can tell that it is stale.
    uint32_t m_Changes = 0;

    bool IsSentinel(const ListNode<T>* node) const { return node == m_pRoot; }
};

template <class T>
class ListIteratorBase {
public:
    using Node = ListNode<T>;
    ListIteratorBase() = default;
    explicit ListIteratorBase(Node* node) : m_pNode(node) {}
    ListIteratorBase(const ListIteratorBase&) = default;
    ListIteratorBase& operator=(const ListIteratorBase&) = default;
    ~ListIteratorBase() { m_pNode = nullptr; }

    Node* GetInternalNodePtr() const { return m_pNode; }
    bool operator==(const ListIteratorBase& rhs) const { return m_pNode == rhs.m_pNode; }

protected:
    void Step(bool forward) {
        ZV_ASSERT_MSG(m_pNode != nullptr, u"m_pNode != NULL");
        if (m_pNode != nullptr) m_pNode = forward ? m_pNode->m_pNext : m_pNode->m_pPrev;
    }
    T& Value() const {
        ZV_ASSERT_MSG(m_pNode != nullptr, u"m_pNode != NULL");
        if (m_pNode == nullptr) return Detail::ScratchElement<T>();
        return m_pNode->m_Value;
    }

    Node* m_pNode = nullptr;
};

template <class T>
class ListIterator : public ListIteratorBase<T> {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    using ListIteratorBase<T>::ListIteratorBase;
    T& operator*() const { return this->Value(); }
    T* operator->() const { return &this->Value(); }
    ListIterator& operator++() {
        this->Step(true);
        return *this;
    }
    ListIterator operator++(int) {
        ListIterator old = *this;
        this->Step(true);
        return old;
    }
    ListIterator& operator--() {
        this->Step(false);
        return *this;
    }
};

template <class T>
class ListConstIterator : public ListIteratorBase<T> {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    using ListIteratorBase<T>::ListIteratorBase;
    ListConstIterator(const ListIterator<T>& it) : ListIteratorBase<T>(it.GetInternalNodePtr()) {}
    const T& operator*() const { return this->Value(); }
    const T* operator->() const { return &this->Value(); }
    ListConstIterator& operator++() {
        this->Step(true);
        return *this;
    }
    ListConstIterator operator++(int) {
        ListConstIterator old = *this;
        this->Step(true);
        return old;
    }
    ListConstIterator& operator--() {
        this->Step(false);
        return *this;
    }
};

// Nodes from one pool per instantiation (the four arguments together; Tag only separates
// instantiations that would otherwise share a pool). The pool is built on first use and
// reserved for N + 1 nodes; reserving touches none of them. With CanExceed 0 every node
// beyond the reserve is also reported; it is still made, from the heap.
template <class T, int N, class Tag, int CanExceed>
struct ListNodeFactory_Pool {
    using Node = ListNode<T>;
    static Pool& GetPool() {
        static Pool pool(sizeof(Node), static_cast<uint32_t>(N) + 1U);
        pool.SetCanExceedMaxNumElements(CanExceed != 0);
        return pool;
    }
    static Node* Create(const T& value, const ListBase<T>* owner) { return GetPool().template New<Node>(value, owner); }
    static void Destroy(Node* node) { GetPool().Delete(node); }
};

// Nodes from the heap, one allocation each.
template <class T>
struct ListNodeFactory_Dumb {
    using Node = ListNode<T>;
    static Node* Create(const T& value, const ListBase<T>* owner) { return new Node(value, owner); }
    static void Destroy(Node* node) { delete node; }
};

template <class T, class Factory = ListNodeFactory_Dumb<T>>
class List : private ListBase<T> {
public:
    using Node = ListNode<T>;
    using Iterator = ListIterator<T>;
    using ConstIterator = ListConstIterator<T>;
    using value_type = T;

    List() { MakeSentinel(); }
    List(const List& other) {
        MakeSentinel();
        Insert(End(), other.ConstBegin(), other.ConstEnd());
    }
    List& operator=(const List& other) {
        if (this != &other) {
            EraseRange(Begin(), End());
            Insert(End(), other.ConstBegin(), other.ConstEnd());
        }
        return *this;
    }
    ~List() {
        EraseRange(Begin(), End());
        ZV_ASSERT_MSG(Root()->m_pNext == Root(), u"m_pRoot->m_pNext == m_pRoot");
        ZV_ASSERT_MSG(Root()->m_pPrev == Root(), u"m_pRoot->m_pPrev == m_pRoot");
        FreeNode(Root());
        this->m_pRoot = nullptr;
    }

    int Size() const { return this->m_Size; }
    bool IsEmpty() const { return this->m_Size == 0; }
    uint32_t GetChangeCount() const { return this->m_Changes; }
    // Values were written over in place (a saved list's references, set once they resolve):
    // the change count moves on, so that whatever follows the list's changes looks again.
    void NoteValuesWritten() { ++this->m_Changes; }
    // An empty list answers its sentinel without reading it (its next node is itself), so that
    // a walk over an empty list reads only the list object, not the pool node of its sentinel.
    Iterator Begin() const { return Iterator(First()); }
    Iterator End() const { return Iterator(Root()); }
    ConstIterator ConstBegin() const { return ConstIterator(First()); }
    ConstIterator ConstEnd() const { return ConstIterator(Root()); }

    // The iterator at position index; -1 (and any position the walk never reaches) gives Begin.
    Iterator GetIteratorAt(int index) const {
        ZV_ASSERT_MSG(index < Size(), u"index < Size()");
        ZV_ASSERT_MSG(index >= -1, u"index >= -1");
        if (index >= Size()) return End();
        Node* node = Root()->m_pNext;
        for (int i = 0; i < index && node != Root(); ++i) node = node->m_pNext;
        return Iterator(node);
    }

    T* PushBack(const T& value) { return InsertValue(End(), value); }
    T* PushFront(const T& value) { return InsertValue(Begin(), value); }

    // Copies the source range (iterators of one list) before where, keeping its order. The
    // range ends at srcEnd or at its list's sentinel, whichever comes first, and a range of
    // this very list is copied aside first, so no insertion can make the walk endless.
    void Insert(const ListIteratorBase<T>& where, const ListIteratorBase<T>& srcBegin,
                const ListIteratorBase<T>& srcEnd) {
        if (!OwnsPosition(where)) return;
        Node* first = srcBegin.GetInternalNodePtr();
        Node* last = srcEnd.GetInternalNodePtr();
        const bool sameSource = first != nullptr && last != nullptr && first->m_pOwnerList == last->m_pOwnerList;
        ZV_ASSERT_MSG(sameSource,
                      u"srcBegin.GetInternalNodePtr()->m_pOwnerList == srcEnd.GetInternalNodePtr()->m_pOwnerList");
        if (!sameSource || first->m_pOwnerList == nullptr) return;
        if (first->m_pOwnerList == this) {
            List aside;
            for (Node* n = first; n != last && n != Root(); n = n->m_pNext) aside.PushBack(n->m_Value);
            Insert(where, aside.Begin(), aside.End());
            return;
        }
        const ListBase<T>* source = first->m_pOwnerList;
        for (Node* n = first; n != last && !source->IsSentinel(n); n = n->m_pNext) {
            LinkBefore(NewNode(n->m_Value), where.GetInternalNodePtr());
        }
    }
    void Append(const List& other) { Insert(End(), other.ConstBegin(), other.ConstEnd()); }
    T* AddUnique(const T& value) {
        if (Contains(value)) return nullptr;
        return PushBack(value);
    }

    // Erasing End does nothing and gives Begin; otherwise the iterator after the erased node.
    Iterator Erase(const ListIteratorBase<T>& where) {
        Node* node = where.GetInternalNodePtr();
        if (node == Root()) return Begin();
        if (!OwnsPosition(where)) return Begin();
        Node* next = node->m_pNext;
        Unlink(node);
        FreeNode(node);
        return Iterator(next);
    }
    // Erases each node from first up to last (or up to the end of the list).
    void EraseRange(const ListIteratorBase<T>& first, const ListIteratorBase<T>& last) {
        Node* node = first.GetInternalNodePtr();
        if (node == nullptr || node == last.GetInternalNodePtr() || node == Root()) return;
        if (!OwnsPosition(first)) return;
        while (node != last.GetInternalNodePtr() && node != Root()) {
            Node* next = node->m_pNext;
            Unlink(node);
            FreeNode(node);
            node = next;
        }
    }
    void Clear() { EraseRange(Begin(), End()); }
    void Remove(const T& value) {
        Iterator i = Find(value);
        ZV_ASSERT_MSG(i != End(), u"i != End()");
        if (i != End()) Erase(i);
    }
    void RemoveIfPresent(const T& value) {
        Iterator i = Find(value);
        if (i != End()) Erase(i);
    }
    bool Contains(const T& value) const { return Find(value) != End(); }
    Iterator Find(const T& value) const {
        for (Node* n = First(); n != Root(); n = n->m_pNext) {
            if (n->m_Value == value) return Iterator(n);
        }
        return End();
    }

    void Reverse() {
        List copy(*this);
        Clear();
        for (Node* n = copy.Root()->m_pNext; n != copy.Root(); n = n->m_pNext) PushFront(n->m_Value);
    }

    // Exchanges the contents of two lists; every node keeps naming the list that holds it.
    void Swap(List& other) {
        if (&other == this) return;
        SwapRaw(other);
        Retag();
        other.Retag();
    }

    // Merges another sorted list into this sorted one (stable: an element of other moves
    // ahead only when pred says it must come first); other ends empty. The moved nodes are
    // owned by this list afterwards.
    template <class Pred>
    void Merge(List& other, Pred pred) {
        if (&other == this) return;
        other.Retag(this);
        MergeNodes(other, pred);
    }

    // Stable bottom-up merge sort by relinking nodes: no element is copied, and the only nodes
    // made are the sentinels of the 27 temporary lists.
    template <class Pred>
    void Sort(Pred pred) {
        if (Size() < 2) return;
        List carry;
        List bin[26];
        int maxBin = 0;
        while (!IsEmpty()) {
            Node* node = Root()->m_pNext;
            Unlink(node);
            carry.LinkBefore(node, carry.Root());
            int i = 0;
            for (; i < maxBin && !bin[i].IsEmpty(); ++i) {
                bin[i].MergeNodes(carry, pred);
                bin[i].SwapRaw(carry);
            }
            if (i == 25) {
                bin[24].MergeNodes(carry, pred);
            } else {
                bin[i].SwapRaw(carry);
                if (i == maxBin) ++maxBin;
            }
        }
        for (int i = 1; i < maxBin; ++i) bin[i].MergeNodes(bin[i - 1], pred);
        ZV_ASSERT_MSG(maxBin > 0, u"maxBin > 0");
        if (maxBin > 0) SwapRaw(bin[maxBin - 1]);
    }

    // Standard names, for range-for and the archive adaptors.
    Iterator begin() const { return Begin(); }
    Iterator end() const { return End(); }
    int size() const { return Size(); }
    void clear() { Clear(); }
    void push_back(const T& value) { PushBack(value); }

private:
    Node* Root() const { return this->m_pRoot; }
    Node* First() const { return this->m_Size == 0 ? Root() : Root()->m_pNext; }

    void MakeSentinel() {
        this->m_pRoot = NewNode(T{});
        this->m_pRoot->m_pNext = this->m_pRoot;
        this->m_pRoot->m_pPrev = this->m_pRoot;
        this->m_Size = 0;
    }
    Node* NewNode(const T& value) { return Factory::Create(value, this); }
    static void FreeNode(Node* node) {
        node->m_pNext = nullptr;
        node->m_pPrev = nullptr;
        Factory::Destroy(node);
    }

    bool OwnsPosition(const ListIteratorBase<T>& where) const {
        const Node* node = where.GetInternalNodePtr();
        const bool owned = node != nullptr && node->m_pOwnerList == this;
        ZV_ASSERT_MSG(owned, u"where.GetInternalNodePtr()->m_pOwnerList == this");
        return owned;
    }
    T* InsertValue(const ListIteratorBase<T>& where, const T& value) {
        if (!OwnsPosition(where)) return &Detail::ScratchElement<T>();
        Node* node = NewNode(value);
        LinkBefore(node, where.GetInternalNodePtr());
        return &node->m_Value;
    }
    void LinkBefore(Node* node, Node* where) {
        node->m_pNext = where;
        node->m_pPrev = where->m_pPrev;
        where->m_pPrev->m_pNext = node;
        where->m_pPrev = node;
        ++this->m_Size;
        ++this->m_Changes;
    }
    void Unlink(Node* node) {
        node->m_pPrev->m_pNext = node->m_pNext;
        node->m_pNext->m_pPrev = node->m_pPrev;
        --this->m_Size;
        ++this->m_Changes;
    }
    void Retag(const ListBase<T>* owner) {
        for (Node* n = First(); n != Root(); n = n->m_pNext) n->m_pOwnerList = owner;
    }
    void Retag() { Retag(this); }

    // Exchanges sentinels and sizes only; the element nodes keep their owner fields. The sort
    // relies on that: its nodes always name the list being sorted.
    void SwapRaw(List& other) {
        Node* root = this->m_pRoot;
        this->m_pRoot = other.m_pRoot;
        other.m_pRoot = root;
        const int32_t size = this->m_Size;
        this->m_Size = other.m_Size;
        other.m_Size = size;
        ++this->m_Changes;
        ++other.m_Changes;
        this->m_pRoot->m_pOwnerList = this;
        other.m_pRoot->m_pOwnerList = &other;
    }

    template <class Pred>
    void MergeNodes(List& other, Pred& pred) {
        Node* p = Root()->m_pNext;
        Node* q = other.Root()->m_pNext;
        while (p != Root() && q != other.Root()) {
            if (pred(q->m_Value, p->m_Value)) {
                Node* next = q->m_pNext;
                other.Unlink(q);
                LinkBefore(q, p);
                q = next;
            } else {
                p = p->m_pNext;
            }
        }
        while (!other.IsEmpty()) {
            Node* node = other.Root()->m_pNext;
            other.Unlink(node);
            LinkBefore(node, Root());
        }
    }
};

}  // namespace Zorv
