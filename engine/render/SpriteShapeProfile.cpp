namespace engine {
void ClearShapeProfileCache() {}
} // namespace engine
