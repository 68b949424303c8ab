object ProbeForm: TProbeRoot
  Count = 5
  Title = 'Из ресурса'
  object Child: TProbe
    Link = Owner
  end
end
