// Placeholder until the screen reader lands; delete on merge.
float GetStateValue(const char*, int) {
    return 0.0f;
}
